#include "classlib/relation_manager.h"

#include <algorithm>
#include <stdexcept>

#include "runtime/store/errors.h"
#include "runtime/store/field_names.h"
#include "runtime/store/view.h"

namespace cl {

void RelationManager::AddRelation(RelationManager& related, rt::KeyRef key, Links links) {
    const rt::Declaration& mine = file_.File().declaration();
    const rt::Declaration& theirs = related.file_.File().declaration();
    auto refuse = [&](const std::string& why) {
        throw std::logic_error("relation of " + file_.Name() + " to " + related.file_.Name() + ": " + why);
    };
    if (key.declaration != &theirs) refuse("the key is not one of the related file's");
    const rt::KeyDecl& k = theirs.keys()[std::size_t(key.index)];
    if (links.empty() || links.size() > k.fields.size()) refuse("it needs one link per leading key component");
    for (std::size_t i = 0; i < links.size(); ++i) {
        if (mine.findField(links[i].first) < 0) refuse("no field " + links[i].first);
        if (theirs.findField(links[i].second) != k.fields[i])
            refuse(links[i].second + " is not component " + std::to_string(i + 1) + " of " + k.name);
    }
    relations_.push_back({&related, key, std::move(links)});
}

void RelationManager::RestrictDelete(RelationManager& related, std::string what) {
    for (const Relation& r : relations_)
        if (r.related == &related) {
            restrictions_.push_back({&related, r.links, std::move(what)});
            return;
        }
    throw std::logic_error(file_.Name() + " has no relation to " + related.file_.Name());
}

void RelationManager::RestrictDelete(RelationManager& related, Links links, std::string what) {
    const rt::Declaration& mine = file_.File().declaration();
    const rt::Declaration& theirs = related.file_.File().declaration();
    const bool named = !links.empty() && std::all_of(links.begin(), links.end(), [&](const auto& link) {
        return mine.findField(link.first) >= 0 && theirs.findField(link.second) >= 0;
    });
    if (!named) throw std::logic_error(file_.Name() + " and " + related.file_.Name() + " have no such fields to link");
    restrictions_.push_back({&related, std::move(links), std::move(what)});
}

std::int64_t RelationManager::referringRows(const Restriction& r) {
    rt::FileBase& mine = file_.File();
    rt::FileBase& theirs = r.related->file_.File();
    const bool wasOpen = theirs.isOpen();
    if (!wasOpen) {
        const int code = theirs.OPEN(rt::ReadOnly | rt::DenyNone);
        if (code == rt::kFileNotFound) return 0;  // a file that does not exist refers to nothing
        if (code != rt::kNoError) return -1;
    }
    rt::View rows(theirs);
    const rt::FieldNames fields({&mine});
    for (const auto& [field, theirField] : r.links)
        rows.range(theirs.prefix() + ":" + theirField, fields.find(mine.prefix() + ":" + field)());
    std::int64_t count = rows.OPEN() == rt::kNoError ? rows.RECORDS() : -1;
    if (rt::ERRORCODE() != rt::kNoError) count = -1;
    const rt::SavedError error;  // closing must not hide why the count failed
    rows.CLOSE();
    if (!wasOpen) theirs.CLOSE();
    error.restore();
    return count;
}

std::optional<std::vector<std::string>> RelationManager::Holders() {
    std::vector<std::string> holders;
    for (const Restriction& r : restrictions_) {
        const std::int64_t rows = referringRows(r);
        if (rows < 0) return std::nullopt;
        if (rows > 0) holders.push_back(r.holds);
    }
    return holders;
}

Level RelationManager::Delete(bool ask, std::string_view instead) {
    if (ask) {
        const Level answer = file_.Errors().ThrowFile(Msg::ConfirmDelete, file_.Name());
        if (answer != Level::Benign) return answer;
    }
    const std::optional<std::vector<std::string>> holders = Holders();
    if (!holders) {
        file_.Errors().ThrowFile(Msg::ReadFailed, rt::ERRORFILE());
        return Level::Notify;
    }
    if (!holders->empty()) {
        std::string message = "It is referred to by its ";
        for (std::size_t i = 0; i < holders->size(); ++i)
            message += (i == 0 ? "" : i + 1 == holders->size() ? " and " : ", ") + (*holders)[i];
        message += ".";
        if (!instead.empty()) message += "|" + std::string(instead);
        file_.Errors().ThrowMessage(Msg::RestrictDelete, message);
        return Level::Notify;
    }
    return file_.DeleteRecord(false);
}

std::vector<RelationManager*> RelationManager::Tree() {
    std::vector<RelationManager*> tree{this};
    for (std::size_t i = 0; i < tree.size(); ++i)
        for (const Relation& r : tree[i]->relations_)
            if (std::find(tree.begin(), tree.end(), r.related) == tree.end()) tree.push_back(r.related);
    return tree;
}

Level RelationManager::Open() {
    std::vector<RelationManager*> tree = Tree();
    for (std::size_t i = 0; i < tree.size(); ++i) {
        Level level = tree[i]->file_.Open();
        if (level == Level::Benign) continue;
        while (i > 0) tree[--i]->file_.Close();
        return level;
    }
    return Level::Benign;
}

void RelationManager::Close() {
    std::vector<RelationManager*> tree = Tree();
    for (auto r = tree.rbegin(); r != tree.rend(); ++r) (*r)->file_.Close();
}

void RelationManager::SetQuickScan(bool on) {
    std::string command = on ? "QUICKSCAN=on" : "QUICKSCAN=off";
    for (RelationManager* r : Tree()) r->file_.File().SEND(command);
}

}  // namespace cl
