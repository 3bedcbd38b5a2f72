#include "classlib/relation_manager.h"

#include <algorithm>

#include <stdexcept>

namespace cl {

void RelationManager::AddRelation(RelationManager& related, rt::KeyRef key,
                                  std::vector<std::pair<std::string, std::string>> links) {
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
