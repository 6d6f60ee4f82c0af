/*
 * Pages gather in level 0; a full node is written at once and handed to its parent with its page
 * count, which may fill that parent in turn, so closing runs up the levels. parentOfNext() must
 * come before each add(), because close() writes a node under the number reserved there. finish()
 * closes what is left from the bottom up and writes the root last.
 */
#include "pagetree.h"

#include "pdfsyntax.h"
#include "pdfwriter.h"

#include <algorithm>
#include <limits>

namespace {

void appendReferences(std::string &out, const std::vector<int> &objects)
{
    for (int k : objects) {
        PdfSyntax::appendInteger(out, k);
        out += " 0 R ";
    }
}

} // namespace

PdfPageTree::PdfPageTree(PdfStreamWriter &writer, qint64 pages, int fanOut)
    : m_writer(writer), m_fanOut(size_t(std::max(fanOut, 2))), m_root(writer.reserve())
{
    // The smallest depth whose full tree holds `pages`: with a fan-out of 1000, 2,500 pages pass a
    // reach of 1000 and stop at 1,000,000, so two levels. Dividing first caps the reach before the
    // product could overflow.
    size_t depth = 1;
    constexpr qint64 kMost = std::numeric_limits<qint64>::max();
    const qint64 n = qint64(m_fanOut);
    for (qint64 reach = n; reach < pages; ++depth)
        reach = reach > kMost / n ? kMost : reach * n;
    m_levels.resize(depth);
    m_levels.back().node = m_root;
}

int PdfPageTree::nodeAt(size_t level)
{
    Level &l = m_levels[level];
    if (l.node == 0)
        l.node = m_writer.reserve();
    return l.node;
}

void PdfPageTree::add(int page)
{
    m_levels[0].kids.push_back(page);
    ++m_levels[0].count;
    if (m_levels[0].kids.size() >= m_fanOut && m_levels.size() > 1)
        close(0);
}

void PdfPageTree::close(size_t level)
{
    Level &l = m_levels[level];
    const int parent = nodeAt(level + 1);
    std::string &node = m_node;
    node.assign("<< /Type /Pages /Parent ");
    PdfSyntax::appendInteger(node, parent);
    node += " 0 R /Kids [";
    appendReferences(node, l.kids);
    node += "] /Count ";
    PdfSyntax::appendInteger(node, l.count);
    node += " >>";
    m_writer.writeObject(l.node, QByteArrayView(node.data(), qsizetype(node.size())));
    Level &up = m_levels[level + 1];
    up.kids.push_back(l.node);
    up.count += l.count;
    // Back to node 0, so that the next kid reserves a fresh number. The cascade below stops short
    // of the root, which finish() writes with the inherited entries.
    l = Level();
    if (up.kids.size() >= m_fanOut && level + 2 < m_levels.size())
        close(level + 1);
}

void PdfPageTree::finish(const QByteArray &inherited)
{
    for (size_t level = 0; level + 1 < m_levels.size(); ++level)
        if (!m_levels[level].kids.empty())
            close(level);
    const Level &top = m_levels.back();
    std::string &node = m_node;
    node.assign("<< /Type /Pages /Kids [");
    appendReferences(node, top.kids);
    node += "] /Count ";
    PdfSyntax::appendInteger(node, top.count);
    node += ' ';
    node.append(inherited.constData(), size_t(inherited.size()));
    node += " >>";
    m_writer.writeObject(m_root, QByteArrayView(node.data(), qsizetype(node.size())));
}
