/*
 * Turns flat key rows into a listing of one subtree. AddKey records each key and its index, Order
 * links children to parents and walks depth-first from the top, AddValue collects values only for
 * keys the walk placed, and Place builds paths and hands the values over. Order must follow every
 * AddKey and run once, since LinkChildren appends to the children lists.
 */
#include <registry/CRegTreeWalk.h>

#include <algorithm>
#include <utility>

namespace
{
// items in the order of their keys; they nearly always come so.
template <class Item, class Key>
void SortBy(std::vector<Item>& items, Key key)
{
    auto less = [&](const Item& a, const Item& b) { return key(a) < key(b); };
    // An already sorted vector costs one linear check instead of a sort.
    if (!std::is_sorted(items.begin(), items.end(), less))
        std::sort(items.begin(), items.end(), less);
}
}

CRegTreeWalk::CRegTreeWalk(size_t keys)
{
    m_nodes.reserve(keys);
    m_index.reserve(keys);
}

void CRegTreeWalk::AddKey(KeyId id, KeyId parent, std::string name, std::string folded)
{
    m_index.emplace(id, m_nodes.size());
    Node& node = m_nodes.emplace_back();
    node.id = id;
    node.parent = parent;
    node.name = std::move(name);
    node.folded = std::move(folded);
}

bool CRegTreeWalk::Order(KeyId top)
{
    auto at = m_index.find(top);
    if (at == m_index.end())
        return false;
    LinkChildren();
    std::vector<size_t> stack = {at->second};
    while (!stack.empty())
    {
        const size_t index = stack.back();
        stack.pop_back();
        Node& node = m_nodes[index];
        // A parent loop can reach a key twice; the first placement stands.
        if (node.placed != kNone)
            continue;
        node.placed = m_order.size();
        m_order.push_back(index);
        SortBy(node.children, [&](size_t child) -> const std::string& { return m_nodes[child].folded; });
        // Pushed reversed so the smallest folded name pops first, keeping preorder.
        stack.insert(stack.end(), node.children.rbegin(), node.children.rend());
    }
    return true;
}

void CRegTreeWalk::LinkChildren()
{
    for (size_t i = 0; i < m_nodes.size(); ++i)
    {
        auto parent = m_index.find(m_nodes[i].parent);
        if (parent == m_index.end())
            continue;   // a root
        m_nodes[i].parentAt = parent->second;
        m_nodes[parent->second].children.push_back(i);
    }
}

CRegStore::ValueRow* CRegTreeWalk::AddValue(KeyId key, std::string_view folded)
{
    auto at = m_index.find(key);
    // Values of keys outside the tree get null, so the caller drops them.
    if (at == m_index.end() || m_nodes[at->second].placed == kNone)
        return nullptr;
    Node& node = m_nodes[at->second];
    // Once one name falls below the previous, the key stays marked unsorted.
    node.valuesInOrder = node.valuesInOrder && node.lastFolded <= folded;
    node.lastFolded.assign(folded);
    return &node.values.emplace_back();
}

void CRegTreeWalk::Place(std::vector<CRegStore::TreeKey>& keys)
{
    keys.resize(m_order.size());
    for (size_t i = 0; i < m_order.size(); ++i)
    {
        Node& node = m_nodes[m_order[i]];
        // The top keeps an empty path; its child "A" gets "A", whose child "B" gets "A\B".
        if (i > 0)
        {
            const std::string& path = keys[m_nodes[node.parentAt].placed].path;
            keys[i].path = path.empty() ? node.name : path + "\\" + node.name;
        }
        if (!node.valuesInOrder)
            SortBy(node.values, [](const CRegStore::ValueRow& value) { return CRegStore::Fold(value.name); });
        keys[i].values = std::move(node.values);
    }
}
