#include "classlib/view_manager.h"

#include <stdexcept>

#include "runtime/store/errors.h"
#include "runtime/store/field_names.h"

namespace cl {

ViewManager::ViewManager() : orders_(1) {}
ViewManager::~ViewManager() = default;

void ViewManager::Init(RelationManager& primary, Joins joins) {
    Kill();
    primary_ = &primary;
    joins_ = std::move(joins);
}

void ViewManager::Kill() {
    Close();
    primary_ = nullptr;
    joins_ = {};
    orders_.assign(1, SortOrder{});
    current_ = 0;
    filter_.clear();
    fields_.clear();
}

RelationManager& ViewManager::primary() const {
    if (!primary_) throw std::logic_error("a view manager is used before Init");
    return *primary_;
}

int ViewManager::AddSortOrder(rt::KeyRef key) {
    if (key.declaration && key.declaration != &primary().Manager().File().declaration())
        throw std::invalid_argument("a view is sorted by a key of its primary file");
    orders_.push_back({key, {}, {}});
    current_ = orders_.size() - 1;
    return int(current_);
}

void ViewManager::AppendOrder(std::string_view text) {
    std::string& order = orders_.back().text;
    if (!order.empty()) order += ",";
    order += text;
}

void ViewManager::AddRange(std::string_view field, rt::FilterValue value) { AddRange(field, value, value); }

void ViewManager::AddRange(std::string_view field, rt::FilterValue low, rt::FilterValue high) {
    orders_.back().ranges.push_back({std::string(field), [low] { return low; }, [high] { return high; }});
}

void ViewManager::AddRange(std::string_view field, rt::FilterReader value) {
    orders_.back().ranges.push_back({std::string(field), value, value});
}

void ViewManager::AddRange(RelationManager& parent) {
    rt::FileBase& child = primary().Manager().File();
    for (const Relation& r : parent.Relations()) {
        if (&r.related->Manager().File() != &child) continue;
        rt::FieldNames parentFields({&parent.Manager().File()});
        const std::string& parentPrefix = parent.Manager().File().prefix();
        for (const auto& [parentField, childField] : r.links)
            AddRange(child.prefix() + ":" + childField, parentFields.find(parentPrefix + ":" + parentField));
        return;
    }
    throw std::logic_error(parent.Manager().Name() + " has no relation to " + child.name());
}

void ViewManager::SetFilter(std::string_view text) { filter_ = std::string(text); }

void ViewManager::Project(std::vector<std::string> fields) { fields_ = std::move(fields); }

void ViewManager::SetOrder(int order) {
    if (order < 0 || std::size_t(order) >= orders_.size())
        throw std::out_of_range("a view manager has no sort order " + std::to_string(order));
    current_ = std::size_t(order);
}

int ViewManager::TryReset() {
    Close();
    FileManager& file = primary().Manager();
    auto view = std::make_unique<rt::View>(file.File());
    if (joins_) joins_(*view);
    const SortOrder& order = orders_[current_];
    if (order.key.declaration) view->order(order.key);
    if (!order.text.empty()) view->order(order.text);
    for (const Range& r : order.ranges) view->range(r.field, r.low(), r.high());
    if (!filter_.empty()) view->filter(filter_);
    if (!fields_.empty()) view->project(fields_);
    int code = view->OPEN();
    if (code == rt::kNoError) code = view->SET();
    if (code == rt::kNoError) view_ = std::move(view);
    return code;
}

Level ViewManager::Reset() { return reported(TryReset(), Msg::ViewFailed); }

Level ViewManager::ApplyFilter() { return Reset(); }

// Benign when `code` says the step was done; otherwise the failure is
// reported as `failed` (the end of the rows quietly) and Notify answered.
Level ViewManager::reported(int code, Msg failed) {
    if (code == rt::kNoError) return Level::Benign;
    if (code != rt::kRecordNotAvailable) {
        FileManager& file = primary().Manager();
        file.Errors().ThrowFile(failed, file.Name());
    }
    return Level::Notify;
}

Level ViewManager::Next() { return step(true); }
Level ViewManager::Previous() { return step(false); }
int ViewManager::TryNext() { return tryStep(true); }
int ViewManager::TryPrevious() { return tryStep(false); }

Level ViewManager::step(bool forward) {
    if (!view_ && Reset() != Level::Benign) return Level::Notify;
    return reported(tryStep(forward), Msg::ReadFailed);
}

int ViewManager::tryStep(bool forward) {
    if (!view_) {
        if (const int code = TryReset(); code != rt::kNoError) return code;
    }
    return forward ? view_->NEXT() : view_->PREVIOUS();
}

Level ViewManager::Read(const std::function<void(const rt::View::Row&)>& each) {
    if (Reset() != Level::Benign) return Level::Notify;
    return reported(view_->READ(each), Msg::ReadFailed);
}

int ViewManager::TryRead(const std::function<void(const rt::View::Row&)>& each) {
    if (const int code = TryReset(); code != rt::kNoError) return code;
    return view_->READ(each);
}

void ViewManager::Close() {
    if (view_) view_->CLOSE();
    view_.reset();
}

}  // namespace cl
