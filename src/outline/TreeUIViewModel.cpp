/*
 * Implements the stand-alone tree view's node and the drop handling of one group. A node emits
 * willChange before its name or children change, and a specific signal after. A drop logs the
 * group's name, turns y into a target index with DropIndex, and reorders the bound top-level list
 * with one set call. FormatY and DropLocationLine build the logged text.
 */
#include "outline/TreeUIViewModel.h"

#include "outline/TreeNode.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace zuvo {

TreeUIViewNode::TreeUIViewNode(const QString& name, Children children)
    : nodeName(name), nodeChildren(std::move(children))
{
}

TreeUIViewNode::~TreeUIViewNode()
{
    if (!nodeChildren)
        return;
    // As the outline's node: children held only here go without recursion.
    NodeList dying = std::move(*nodeChildren);
    nodeChildren.reset();
    while (!dying.empty()) {
        std::shared_ptr<TreeUIViewNode> node = std::move(dying.back());
        dying.pop_back();
        // Same rule as the outline's node: only nodes held solely here are taken apart, one level
        // per pass.
        if (node && node.use_count() == 1 && node->nodeChildren) {
            for (auto& child : *node->nodeChildren)
                dying.push_back(std::move(child));
            node->nodeChildren.reset();
        }
    }
}

void TreeUIViewNode::setName(const QString& name)
{
    emit willChange();
    nodeName = name;
    emit nameChanged();
}

void TreeUIViewNode::setChildren(Children children)
{
    emit willChange();
    nodeChildren = std::move(children);
    emit childrenChanged();
}

TreeUIViewModel::NodePtr TreeUIViewModel::MakeNode(const QString& name, Children children)
{
    // TreeNode here is this model's alias for TreeUIViewNode, not the outline's node.
    return std::make_shared<TreeNode>(name, std::move(children));
}

TreeUIViewModel::DragDropDelegate::DragDropDelegate(NodePtr node, Binding treeData)
    : groupNode(std::move(node)), treeData(std::move(treeData))
{
}

bool TreeUIViewModel::DragDropDelegate::performDrop(double y)
{
    WriteOutlineLine(groupNode->name());
    const NodeList& current = treeData.get();
    // Counted before the node leaves the list.
    const int index = DropIndex(y, current.size());
    WriteOutlineLine(DropLocationLine(y, index));
    const auto found = std::find_if(current.begin(), current.end(),
                                    [this](const NodePtr& node) { return node && *node == *groupNode; });
    // A group that is not top level leaves the list unchanged but still reports the drop as
    // handled.
    if (found == current.end())
        return true;
    // A copy is edited because `current` refers into the bound list, which set replaces.
    NodeList copy = current;
    const auto at = copy.begin() + (found - current.begin());
    NodePtr moving = *at;
    copy.erase(at);
    copy.insert(copy.begin() + index, std::move(moving));
    treeData.set(std::move(copy));
    return true;
}

int TreeUIViewModel::DropIndex(double y, std::size_t count)
{
    const double last = static_cast<double>(count) - 1.0;
    double index = std::trunc(y / 5.0);
    // A point far out of range, or not a number, must not overflow the
    // conversion below.
    if (std::isnan(index) || index < 0.0)
        index = 0.0;
    // A count of 0 makes last -1, so the result is -1. Example: y = 1e300 is held to last before
    // the cast, and y = -3 truncates to -0.0, which casts to 0.
    if (index > last)
        index = last;
    return static_cast<int>(index);
}

QString TreeUIViewModel::FormatY(double y)
{
    if (std::isnan(y))
        return QStringLiteral("nan");
    if (std::isinf(y))
        return y < 0 ? QStringLiteral("-inf") : QStringLiteral("inf");
    std::array<char, 64> text{};
    const double magnitude = std::fabs(y);
    // to_chars without a precision writes the shortest text that reads back the same. Magnitudes
    // from 1e-4 up to below 1e16 are written in fixed form, and 0 also stays fixed.
    const bool exponent = magnitude != 0.0 && (magnitude < 1e-4 || magnitude >= 1e16);
    const auto result = std::to_chars(text.data(), text.data() + text.size(), y,
                                      exponent ? std::chars_format::scientific : std::chars_format::fixed);
    QString written = QString::fromLatin1(text.data(), static_cast<qsizetype>(result.ptr - text.data()));
    if (!exponent && !written.contains(QLatin1Char('.')))
        written += QStringLiteral(".0");
    return written;
}

QString TreeUIViewModel::DropLocationLine(double y, int index)
{
    return QStringLiteral("Drop location: %1, To index: %2").arg(FormatY(y)).arg(index);
}

TreeUIViewModel::NodeList TreeUIViewModel::SampleTree()
{
    const auto leaf = [](const char* name) { return MakeNode(QString::fromLatin1(name)); };
    // Built innermost first, since each outer "Child Node 1.1" holds the one below; the names
    // repeat, but each node gets its own id.
    NodePtr innermost = MakeNode(QStringLiteral("Child Node 1.1"),
                                 NodeList{leaf("Grandchild Node 1.1.1"), leaf("Grandchild Node 1.1.2")});
    NodePtr middle = MakeNode(QStringLiteral("Child Node 1.1"), NodeList{leaf("Grandchild Node 1.1.1"), innermost});
    NodePtr outer = MakeNode(QStringLiteral("Child Node 1.1"), NodeList{leaf("Grandchild Node 1.1.1"), middle});
    return {
        MakeNode(QStringLiteral("Root Node 1"), NodeList{outer, leaf("Child Node 1.2")}),
        MakeNode(QStringLiteral("Root Node 2"), NodeList{leaf("Child Node 2.1"), leaf("Child Node 2.2")}),
    };
}

} // namespace zuvo
