#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <string>
#include <vector>

class PdfStreamWriter;

// The page tree of a file written as a stream. Pages join it as they are written and every node
// is written as soon as it is full, so only the open node of each level is held: a few thousand
// object numbers, however many pages the job has. The root is reserved up front (the catalog
// names it) and written last, with the entries its pages inherit.
class PdfPageTree
{
public:
    // `pages` is how many pages the tree will hold; it decides the tree's depth. A node holds up
    // to `fanOut` kids.
    PdfPageTree(PdfStreamWriter &writer, qint64 pages, int fanOut = kFanOut);

    int root() const { return m_root; }
    // The node that the next page names as its /Parent.
    int parentOfNext() { return nodeAt(0); }
    // The page just written, whose /Parent was parentOfNext().
    void add(int page);
    // Writes the nodes still open, then the root with `inherited` (/MediaBox, /Resources…).
    void finish(const QByteArray &inherited);

    static constexpr int kFanOut = 1000;

private:
    struct Level
    {
        int node = 0; // reserved when its first kid arrives
        std::vector<int> kids;
        qint64 count = 0; // pages below
    };
    int nodeAt(size_t level);
    void close(size_t level);

    PdfStreamWriter &m_writer;
    size_t m_fanOut;
    int m_root;
    std::vector<Level> m_levels; // [0] holds pages; the last is the root
    std::string m_node;          // a node's dictionary, reused
};
