#pragma once
// A registry tree made from rows of the whole keys table, for listings: the
// store's keys with their subkeys, then the tree's keys in listing order
// (each key before its subkeys, subkeys in folded name order), then the
// values of those keys. A pass over the table costs several times less than
// SQLite's recursive walk of a part of it.
#include <registry/CRegStore.h>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class CRegTreeWalk
{
public:
    using KeyId = CRegStore::KeyId;

    // keys: how many the store has, so the walk is made once at its size.
    explicit CRegTreeWalk(size_t keys);

    // The rows of one parent's subkeys come in folded name order, as the
    // table's index gives them; other orders are sorted.
    void AddKey(KeyId id, KeyId parent, std::string name, std::string folded);
    // Places the tree of top; false when there is no such key. A damaged
    // store whose parents make a loop places each key once.
    bool Order(KeyId top);
    size_t TreeSize() const { return m_order.size(); }
    size_t StoreSize() const { return m_nodes.size(); }
    KeyId TreeKeyId(size_t at) const { return m_nodes[m_order[at]].id; }

    // The row for a value of key to fill, or null when key is outside the
    // tree. A key's values come in folded name order, as the table keeps
    // them; whether they did is noted instead of each one's folded name kept.
    CRegStore::ValueRow* AddValue(KeyId key, std::string_view folded);
    // The tree's keys in order, each with its path below the top and its values.
    void Place(std::vector<CRegStore::TreeKey>& keys);

private:
    static constexpr size_t kNone = static_cast<size_t>(-1);
    struct Node
    {
        KeyId id = 0;
        KeyId parent = 0;
        std::string name;
        std::string folded;
        size_t parentAt = kNone;
        std::vector<size_t> children;
        size_t placed = kNone;   // the key's place in the listing
        std::vector<CRegStore::ValueRow> values;
        std::string lastFolded;   // of the value read last
        bool valuesInOrder = true;
    };

    void LinkChildren();

    std::vector<Node> m_nodes;
    std::unordered_map<KeyId, size_t> m_index;
    std::vector<size_t> m_order;   // the tree's nodes in listing order
};
