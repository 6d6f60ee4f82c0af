#include "pdfstamper.h"

#include "pdfbox/pagebox.h"

#include <QCoreApplication>
#include <QFile>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <map>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFAcroFormDocumentHelper.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFNumberTreeObjectHelper.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFSystemError.hh>
#include <qpdf/QPDFWriter.hh>
#include <set>
#include <vector>

namespace {

struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(PdfStamper)
};

// The key that marks what a stamp adds: in its streams' dictionaries, as its marked content's
// tag and as its form's name in the page's resources.
const char *const kMark = "/SequoraStamp";

bool isStampStream(QPDFObjectHandle object)
{
    return object.isStream() && object.getDict().hasKey(kMark);
}

// Drops the marked content of an earlier stamp from a stream that holds it among the page's own
// content: a tool that joined the page's streams into one kept the drawing but not the marks on
// the streams.
class EarlierStampFilter : public QPDFObjectHandle::TokenFilter
{
public:
    void handleToken(QPDFTokenizer::Token const &token) override
    {
        const QPDFTokenizer::token_type_e type = token.getType();
        if (m_depth > 0) {
            if (type == QPDFTokenizer::tt_word &&
                (token.getValue() == "BMC" || token.getValue() == "BDC"))
                ++m_depth;
            else if (type == QPDFTokenizer::tt_word && token.getValue() == "EMC")
                --m_depth;
            return;
        }
        if (m_held) {
            if (type == QPDFTokenizer::tt_space || type == QPDFTokenizer::tt_comment) {
                m_pending.push_back(token);
                return;
            }
            m_held = false;
            if (type == QPDFTokenizer::tt_word && token.getValue() == "BMC") {
                m_pending.clear();
                m_depth = 1;
                return;
            }
            for (const QPDFTokenizer::Token &t : m_pending)
                writeToken(t);
            m_pending.clear();
        }
        if (type == QPDFTokenizer::tt_name && token.getValue() == kMark) {
            m_held = true;
            m_pending.push_back(token);
            return;
        }
        writeToken(token);
    }
    void handleEOF() override
    {
        for (const QPDFTokenizer::Token &t : m_pending)
            writeToken(t);
        m_pending.clear();
    }

private:
    int m_depth = 0;
    bool m_held = false;
    std::vector<QPDFTokenizer::Token> m_pending;
};

// The page's content streams without those of an earlier stamp.
std::vector<QPDFObjectHandle> ownContents(QPDFObjectHandle page)
{
    std::vector<QPDFObjectHandle> streams;
    QPDFObjectHandle contents = page.getKey("/Contents");
    if (contents.isArray()) {
        for (QPDFObjectHandle item : contents.aitems())
            if (item.isStream() && !isStampStream(item))
                streams.push_back(item);
    } else if (contents.isStream() && !isStampStream(contents)) {
        streams.push_back(contents);
    }
    return streams;
}

QPDFObjectHandle markedStream(QPDF &pdf, const std::string &data)
{
    QPDFObjectHandle stream = QPDFObjectHandle::newStream(&pdf, data);
    stream.getDict().replaceKey(kMark, QPDFObjectHandle::newBool(true));
    return stream;
}

// A signature that a change to the file breaks: a signed signature field, or the document's
// permissions signed (certification, usage rights).
bool isSigned(QPDF &pdf)
{
    QPDFObjectHandle root = pdf.getRoot();
    QPDFObjectHandle perms = root.getKey("/Perms");
    if (perms.isDictionary() && (perms.hasKey("/DocMDP") || perms.hasKey("/UR3")))
        return true;
    QPDFAcroFormDocumentHelper forms(pdf);
    if (!forms.hasAcroForm())
        return false;
    for (QPDFFormFieldObjectHelper &field : forms.getFormFields())
        if (field.getFieldType() == "/Sig" && field.getValue().isDictionary())
            return true;
    return false;
}

// Whether the page tree nests /Pages nodes deeper than `limit`: qpdf's page functions follow
// the tree by recursion and would overflow the stack on a file made to do so (a real file
// nests a few levels). Walked without recursion, each node once.
bool pageTreeTooDeep(QPDF &pdf, int limit)
{
    std::vector<std::pair<QPDFObjectHandle, int>> todo{{pdf.getRoot().getKey("/Pages"), 0}};
    std::set<QPDFObjGen> seen;
    while (!todo.empty()) {
        auto [node, depth] = todo.back();
        todo.pop_back();
        if (!node.isDictionary() || (node.isIndirect() && !seen.insert(node.getObjGen()).second))
            continue;
        QPDFObjectHandle kids = node.getKey("/Kids");
        if (!kids.isArray())
            continue;
        if (depth >= limit)
            return true;
        for (QPDFObjectHandle kid : kids.aitems())
            todo.emplace_back(kid, depth + 1);
    }
    return false;
}

} // namespace

struct PdfStamper::Private
{
    QPDF pdf;
    std::vector<QPDFPageObjectHelper> pages;
    QByteArray fontBytes;
    std::unique_ptr<QPDF> fontFile;
    QPDFObjectHandle fonts; // the /Font dictionary every stamp's form shares
    // And the heads' inks: their /ColorSpace and /ExtGState dictionaries, null when none.
    QPDFObjectHandle colorSpaces;
    QPDFObjectHandle graphicsStates;
    QPDFObjectHandle open;  // "q": the page's own content saves the state
    QPDFObjectHandle over;  // and restores it before the stamp is drawn
    QPDFObjectHandle under; // the stamp alone, before the page's content
    std::vector<PdfStamper *> appended;
    // A resources dictionary pages share, by its object: one copy of it with its inner
    // dictionaries made indirect, that each page's own resources point into.
    std::map<QPDFObjGen, QPDFObjectHandle> sharedResources;
    // Of a combined output: the page labels of every file from its first page in the output,
    // and the highest version of the files.
    std::vector<std::pair<long long, QPDFObjectHandle>> labels;
    std::string version;
    int extension = 0;
};

PdfStamper::PdfStamper() : d(std::make_unique<Private>()) {}

PdfStamper::~PdfStamper() = default;

bool PdfStamper::open(const QString &path, bool allowSigned, QString *why, Refusal *refusal)
{
    const auto refuse = [&](Refusal kind, const QString &message) {
        if (refusal)
            *refusal = kind;
        if (why)
            *why = message;
        return false;
    };
    if (refusal)
        *refusal = Refusal::None;
    try {
        d->pdf.setSuppressWarnings(true);
        d->pdf.processFile(QFile::encodeName(path).constData());
        if (d->pdf.isEncrypted())
            return refuse(Refusal::Encrypted, Tr::tr("The file is encrypted."));
        if (!allowSigned && isSigned(d->pdf))
            return refuse(Refusal::Signed,
                          Tr::tr("The file is signed: numbering its pages breaks the signature."));
        if (pageTreeTooDeep(d->pdf, 1000))
            return refuse(Refusal::Unreadable,
                          Tr::tr("The file is damaged: its page tree is nested too deeply."));
        QPDFPageDocumentHelper pages(d->pdf);
        pages.pushInheritedAttributesToPage();
        d->pages = pages.getAllPages();
        if (d->pages.empty())
            return refuse(Refusal::Unreadable, Tr::tr("The file has no pages."));
    } catch (const QPDFSystemError &e) {
        if (e.getErrno() == EMFILE || e.getErrno() == ENFILE)
            return refuse(Refusal::TooManyOpen,
                          Tr::tr("The system allows no more files open at once (%1): number "
                                 "fewer files into one combined file.")
                              .arg(QString::fromLocal8Bit(std::strerror(e.getErrno()))));
        return refuse(Refusal::Unreadable,
                      Tr::tr("The file cannot be read (%1).").arg(QString::fromUtf8(e.what())));
    } catch (const QPDFExc &e) {
        if (e.getErrorCode() == qpdf_e_password)
            return refuse(Refusal::Encrypted, Tr::tr("The file is locked by a password."));
        return refuse(Refusal::Unreadable, Tr::tr("The file is not a readable PDF file (%1).")
                                               .arg(QString::fromStdString(e.getMessageDetail())));
    } catch (const std::exception &e) {
        return refuse(
            Refusal::Unreadable,
            Tr::tr("The file is not a readable PDF file (%1).").arg(QString::fromUtf8(e.what())));
    }
    return true;
}

int PdfStamper::pageCount() const
{
    return int(d->pages.size());
}

PdfStamper::Geometry PdfStamper::geometry(int page) const
{
    Geometry g;
    try {
        QPDFObjectHandle object = d->pages[size_t(page)].getObjectHandle();
        const QPDFObjectHandle::Rectangle media = ShownMediaBox(object);
        QRectF shown(media.llx, media.lly, media.urx - media.llx, media.ury - media.lly);
        QPDFObjectHandle::Rectangle crop;
        if (ReaderBox(object, "/CropBox", &crop)) {
            const QRectF c = QRectF(QPointF(crop.llx, crop.lly), QPointF(crop.urx, crop.ury))
                                 .normalized()
                                 .intersected(shown);
            if (c.width() >= 1 && c.height() >= 1)
                shown = c;
        }
        g.crop = shown;
        QPDFObjectHandle unit = object.getKey("/UserUnit");
        if (unit.isNumber()) {
            const double u = unit.getNumericValue();
            // Viewers take a unit that is not a positive size as none.
            if (std::isfinite(u) && u > 0)
                g.userUnit = u;
        }
        QPDFObjectHandle rotate = object.getKey("/Rotate");
        if (rotate.isInteger()) {
            const long long r = rotate.getIntValue();
            // Only quarter turns are valid; viewers take anything else as none.
            if (r % 90 == 0)
                g.rotation = int(((r % 360) + 360) % 360);
        }
    } catch (const std::exception &) {
        g.crop = QRectF(0, 0, 612, 792);
    }
    return g;
}

bool PdfStamper::setFonts(const QByteArray &pdf, QString *why)
{
    try {
        d->fontBytes = pdf;
        d->fontFile = std::make_unique<QPDF>();
        d->fontFile->processMemoryFile("stamp fonts", d->fontBytes.constData(),
                                       size_t(d->fontBytes.size()));
        QPDFObjectHandle fonts = QPDFObjectHandle::newDictionary();
        std::vector<QPDFPageObjectHelper> pages =
            QPDFPageDocumentHelper(*d->fontFile).getAllPages();
        if (!pages.empty()) {
            QPDFObjectHandle resources = pages.front().getAttribute("/Resources", false);
            QPDFObjectHandle font =
                resources.isDictionary() ? resources.getKey("/Font") : QPDFObjectHandle();
            if (font.isDictionary())
                for (const auto &[name, value] : font.ditems())
                    fonts.replaceKey(name, d->pdf.copyForeignObject(value));
            const auto copied = [&](const char *key) {
                QPDFObjectHandle from =
                    resources.isDictionary() ? resources.getKey(key) : QPDFObjectHandle();
                if (!from.isDictionary())
                    return QPDFObjectHandle();
                QPDFObjectHandle to = QPDFObjectHandle::newDictionary();
                for (const auto &[name, value] : from.ditems())
                    to.replaceKey(name, d->pdf.copyForeignObject(value));
                return d->pdf.makeIndirectObject(to);
            };
            d->colorSpaces = copied("/ColorSpace");
            d->graphicsStates = copied("/ExtGState");
        }
        d->fonts = d->pdf.makeIndirectObject(fonts);
        d->open = markedStream(d->pdf, "q\n");
        // An artifact inside our own tag: a tagged file's reader skips the stamp rather than
        // reading it into the page's structure.
        const std::string draw =
            std::string(kMark) + " BMC\n/Artifact BMC\n" + kMark + " Do\nEMC\nEMC\n";
        // A reader may join the page's streams without a space: its last token must not run
        // into the Q.
        d->over = markedStream(d->pdf, "\nQ\n" + draw);
        d->under = markedStream(d->pdf, draw);
    } catch (const std::exception &e) {
        if (why)
            *why = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

bool PdfStamper::stamp(int page, std::string_view content, bool under, QString *why)
{
    try {
        addStamp(page, content, under);
    } catch (const std::exception &e) {
        if (why)
            *why = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

void PdfStamper::addStamp(int page, std::string_view content, bool under)
{
    QPDFObjectHandle object = d->pages[size_t(page)].getObjectHandle();
    const Geometry g = geometry(page);
    QPDFObjectHandle form = markedStream(d->pdf, std::string(content));
    QPDFObjectHandle dict = form.getDict();
    dict.replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
    dict.replaceKey("/Subtype", QPDFObjectHandle::newName("/Form"));
    dict.replaceKey("/BBox", QPDFObjectHandle::newArray(QPDFObjectHandle::Rectangle(
                                 g.crop.left(), g.crop.top(), g.crop.right(), g.crop.bottom())));
    QPDFObjectHandle formResources = QPDFObjectHandle::newDictionary();
    formResources.replaceKey("/Font", d->fonts);
    if (d->colorSpaces.isInitialized())
        formResources.replaceKey("/ColorSpace", d->colorSpaces);
    if (d->graphicsStates.isInitialized())
        formResources.replaceKey("/ExtGState", d->graphicsStates);
    dict.replaceKey("/Resources", formResources);

    // The page's resources are its own from now on, since its stamp's form is: pages often
    // share one dictionary, whose inner dictionaries the copies share in turn rather than
    // each writing them out again.
    QPDFObjectHandle resources = object.getKey("/Resources");
    if (resources.isDictionary() && resources.isIndirect()) {
        auto [shared, made] = d->sharedResources.try_emplace(resources.getObjGen());
        if (made) {
            shared->second = resources.shallowCopy();
            for (const std::string &key : shared->second.getKeys()) {
                QPDFObjectHandle value = shared->second.getKey(key);
                if (key != "/XObject" && !value.isIndirect() &&
                    (value.isDictionary() || value.isArray()))
                    shared->second.replaceKey(key, d->pdf.makeIndirectObject(value));
            }
        }
        resources = shared->second;
    }
    resources =
        resources.isDictionary() ? resources.shallowCopy() : QPDFObjectHandle::newDictionary();
    QPDFObjectHandle xobjects = resources.getKey("/XObject");
    const bool hadStamp = xobjects.isDictionary() && xobjects.hasKey(kMark);
    xobjects = xobjects.isDictionary() ? xobjects.shallowCopy() : QPDFObjectHandle::newDictionary();
    xobjects.replaceKey(kMark, form);
    resources.replaceKey("/XObject", xobjects);
    object.replaceKey("/Resources", resources);

    // A page stamped before whose streams no longer carry the marks: the earlier stamp's
    // drawing is taken out of the content itself (it would draw this stamp's form a second time).
    QPDFObjectHandle contents = object.getKey("/Contents");
    bool marked = contents.isStream() && isStampStream(contents);
    if (contents.isArray())
        for (QPDFObjectHandle item : contents.aitems())
            marked = marked || isStampStream(item);
    std::vector<QPDFObjectHandle> streams = ownContents(object);
    if (!marked && hadStamp)
        for (QPDFObjectHandle &stream : streams)
            stream.addTokenFilter(std::make_shared<EarlierStampFilter>());
    if (under) {
        streams.insert(streams.begin(), d->under);
    } else {
        streams.insert(streams.begin(), d->open);
        streams.push_back(d->over);
    }
    object.replaceKey("/Contents", QPDFObjectHandle::newArray(streams));
}

namespace {

// The top-level bookmarks of `from` after those of `to`'s outline (made when it has none); their
// destinations are the pages copied already.
void appendOutline(QPDF &to, QPDF &from)
{
    QPDFObjectHandle theirs = from.getRoot().getKey("/Outlines");
    if (!theirs.isDictionary() || !theirs.getKey("/First").isDictionary())
        return;
    QPDFObjectHandle ours = to.getRoot().getKey("/Outlines");
    if (!ours.isDictionary()) {
        ours = to.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /Outlines /Count 0 >>"));
        to.getRoot().replaceKey("/Outlines", ours);
    }
    QPDFObjectHandle last = ours.getKey("/Last");
    long long count = ours.getKey("/Count").isInteger() ? ours.getKey("/Count").getIntValue() : 0;
    // A bookmark list that loops would never end: it is followed once per item at most.
    std::set<QPDFObjGen> seen;
    for (QPDFObjectHandle item = theirs.getKey("/First");
         item.isDictionary() && seen.insert(item.getObjGen()).second; item = item.getKey("/Next")) {
        QPDFObjectHandle copy = to.copyForeignObject(item);
        copy.replaceKey("/Parent", ours);
        copy.removeKey("/Next");
        if (last.isDictionary()) {
            copy.replaceKey("/Prev", last);
            last.replaceKey("/Next", copy);
        } else {
            copy.removeKey("/Prev");
            ours.replaceKey("/First", copy);
        }
        last = copy;
        ++count;
    }
    ours.replaceKey("/Last", last);
    ours.replaceKey("/Count", QPDFObjectHandle::newInteger(count));
}

// A copy in `to` of an object of `from`, direct or not: qpdf copies indirect objects only.
QPDFObjectHandle copyOf(QPDF &to, QPDF &from, QPDFObjectHandle object)
{
    if (!object.isIndirect())
        object = from.makeIndirectObject(object);
    return to.copyForeignObject(object);
}

// What a destination's name was renamed to as the file came in: names of /Dests (PDF names) and
// of the /Names /Dests tree (strings) apart.
struct Renames
{
    std::map<std::string, std::string> names, strings;
    bool empty() const { return names.empty() && strings.empty(); }
};

// A link's or a bookmark's destination given by a renamed name points to the new name.
void renameDestination(QPDFObjectHandle holder, const Renames &renames)
{
    const auto rename = [&](QPDFObjectHandle owner, const char *key) {
        QPDFObjectHandle dest = owner.getKey(key);
        if (dest.isName()) {
            if (auto it = renames.names.find(dest.getName()); it != renames.names.end())
                owner.replaceKey(key, QPDFObjectHandle::newName(it->second));
        } else if (dest.isString()) {
            if (auto it = renames.strings.find(dest.getStringValue()); it != renames.strings.end())
                owner.replaceKey(key, QPDFObjectHandle::newString(it->second));
        }
    };
    if (!holder.isDictionary())
        return;
    rename(holder, "/Dest");
    QPDFObjectHandle action = holder.getKey("/A");
    if (action.isDictionary() && action.getKey("/S").isNameAndEquals("/GoTo"))
        rename(action, "/D");
}

// The entries of a name tree by their keys' bytes; followed without recursion, each node once.
std::map<std::string, QPDFObjectHandle> nameTree(QPDFObjectHandle root)
{
    std::map<std::string, QPDFObjectHandle> entries;
    std::vector<QPDFObjectHandle> todo{root};
    std::set<QPDFObjGen> seen;
    while (!todo.empty()) {
        QPDFObjectHandle node = todo.back();
        todo.pop_back();
        if (!node.isDictionary() || (node.isIndirect() && !seen.insert(node.getObjGen()).second))
            continue;
        QPDFObjectHandle names = node.getKey("/Names");
        if (names.isArray())
            for (int i = 0; i + 1 < names.getArrayNItems(); i += 2)
                if (names.getArrayItem(i).isString())
                    entries.emplace(names.getArrayItem(i).getStringValue(),
                                    names.getArrayItem(i + 1));
        QPDFObjectHandle kids = node.getKey("/Kids");
        if (kids.isArray())
            for (QPDFObjectHandle kid : kids.aitems())
                todo.push_back(kid);
    }
    return entries;
}

// The named destinations of `from` among those of `to`, each renamed when `to` has its name.
Renames appendDestinations(QPDF &to, QPDF &from)
{
    Renames renames;
    QPDFObjectHandle theirRoot = from.getRoot();
    QPDFObjectHandle ourRoot = to.getRoot();
    QPDFObjectHandle theirDests = theirRoot.getKey("/Dests");
    if (theirDests.isDictionary() && !theirDests.getKeys().empty()) {
        QPDFObjectHandle ours = ourRoot.getKey("/Dests");
        if (!ours.isDictionary()) {
            ours = to.makeIndirectObject(QPDFObjectHandle::newDictionary());
            ourRoot.replaceKey("/Dests", ours);
        }
        for (const std::string &name : theirDests.getKeys()) {
            std::string fresh = name;
            for (int n = 2; ours.hasKey(fresh); ++n)
                fresh = name + "-" + std::to_string(n);
            if (fresh != name)
                renames.names[name] = fresh;
            ours.replaceKey(fresh, copyOf(to, from, theirDests.getKey(name)));
        }
    }
    QPDFObjectHandle theirNames = theirRoot.getKey("/Names");
    std::map<std::string, QPDFObjectHandle> theirTree =
        nameTree(theirNames.isDictionary() ? theirNames.getKey("/Dests") : theirNames);
    if (!theirTree.empty()) {
        QPDFObjectHandle ourNames = ourRoot.getKey("/Names");
        if (!ourNames.isDictionary()) {
            ourNames = to.makeIndirectObject(QPDFObjectHandle::newDictionary());
            ourRoot.replaceKey("/Names", ourNames);
        }
        // Ours and theirs in one flat tree, sorted as a name tree must be.
        std::map<std::string, QPDFObjectHandle> tree = nameTree(ourNames.getKey("/Dests"));
        for (const auto &[name, value] : theirTree) {
            std::string fresh = name;
            for (int n = 2; tree.count(fresh); ++n)
                fresh = name + "-" + std::to_string(n);
            if (fresh != name)
                renames.strings[name] = fresh;
            tree[fresh] = copyOf(to, from, value);
        }
        QPDFObjectHandle names = QPDFObjectHandle::newArray();
        for (const auto &[name, value] : tree) {
            names.appendItem(QPDFObjectHandle::newString(name));
            names.appendItem(value);
        }
        QPDFObjectHandle root = QPDFObjectHandle::newDictionary();
        root.replaceKey("/Names", names);
        ourNames.replaceKey("/Dests", to.makeIndirectObject(root));
    }
    return renames;
}

// The optional content groups of `from` beside those of `to`, in the states and the order its
// viewer default gave them: its pages' layers would otherwise show whatever a viewer makes of
// groups it was never told of.
void appendOptionalContent(QPDF &to, QPDF &from)
{
    QPDFObjectHandle theirs = from.getRoot().getKey("/OCProperties");
    if (!theirs.isDictionary() || !theirs.getKey("/OCGs").isArray())
        return;
    QPDFObjectHandle ours = to.getRoot().getKey("/OCProperties");
    if (!ours.isDictionary()) {
        ours = QPDFObjectHandle::parse("<< /OCGs [] /D << >> >>");
        to.getRoot().replaceKey("/OCProperties", ours);
    }
    if (!ours.getKey("/OCGs").isArray())
        ours.replaceKey("/OCGs", QPDFObjectHandle::newArray());
    if (!ours.getKey("/D").isDictionary())
        ours.replaceKey("/D", QPDFObjectHandle::newDictionary());
    for (QPDFObjectHandle group : theirs.getKey("/OCGs").aitems())
        if (group.isIndirect())
            ours.getKey("/OCGs").appendItem(to.copyForeignObject(group));
    QPDFObjectHandle theirDefault = theirs.getKey("/D");
    if (!theirDefault.isDictionary())
        return;
    QPDFObjectHandle ourDefault = ours.getKey("/D");
    for (const char *key : {"/ON", "/OFF", "/Order", "/Locked"}) {
        QPDFObjectHandle list = theirDefault.getKey(key);
        if (!list.isArray())
            continue;
        if (!ourDefault.getKey(key).isArray())
            ourDefault.replaceKey(key, QPDFObjectHandle::newArray());
        // Item by item: an array in /Order would make them the children of our last group.
        for (QPDFObjectHandle item : copyOf(to, from, list).aitems())
            ourDefault.getKey(key).appendItem(item);
    }
}

// The page labels of a file (none when it has none), as ranges from its first page.
std::vector<std::pair<long long, QPDFObjectHandle>> pageLabels(QPDF &pdf)
{
    std::vector<std::pair<long long, QPDFObjectHandle>> ranges;
    QPDFObjectHandle labels = pdf.getRoot().getKey("/PageLabels");
    if (!labels.isDictionary())
        return ranges;
    for (auto item : QPDFNumberTreeObjectHelper(labels, pdf)) {
        QPDFObjectHandle label = item.second;
        if (label.isDictionary())
            ranges.emplace_back(item.first, QPDFObjectHandle::parse(label.unparseResolved()));
    }
    return ranges;
}

} // namespace

bool PdfStamper::append(PdfStamper &other, QString *why)
{
    try {
        QPDFPageDocumentHelper pages(d->pdf);
        QPDFAcroFormDocumentHelper forms(d->pdf);
        QPDFAcroFormDocumentHelper otherForms(other.d->pdf);
        // The page labels, each file's from its own first page: a file without labels is
        // numbered from 1 as a viewer shows it.
        if (d->labels.empty())
            d->labels = pageLabels(d->pdf);
        std::vector<std::pair<long long, QPDFObjectHandle>> labels = pageLabels(other.d->pdf);
        if (!labels.empty() || !d->labels.empty()) {
            const auto offset = static_cast<long long>(pages.getAllPages().size());
            if (d->labels.empty())
                d->labels.emplace_back(0, QPDFObjectHandle::parse("<< /S /D >>"));
            if (labels.empty() || labels.front().first != 0)
                labels.insert(labels.begin(), {0, QPDFObjectHandle::parse("<< /S /D >>")});
            for (auto &[index, label] : labels)
                if (index >= 0 && index < static_cast<long long>(other.d->pages.size()))
                    d->labels.emplace_back(index + offset, label);
        }
        std::vector<QPDFObjectHandle> copies;
        for (QPDFPageObjectHelper &page : other.d->pages) {
            QPDFObjectHandle copy = d->pdf.copyForeignObject(page.getObjectHandle());
            pages.addPage(QPDFPageObjectHelper(copy), false);
            copies.push_back(copy);
            // Their structure tree is not carried over: their keys into it would name elements
            // of ours, which tags the content wrongly; untagged is the lesser fault.
            copy.removeKey("/StructParents");
            QPDFObjectHandle annots = copy.getKey("/Annots");
            if (annots.isArray())
                for (QPDFObjectHandle annot : annots.aitems())
                    if (annot.isDictionary())
                        annot.removeKey("/StructParent");
            // Form fields come along as fields of this file, not as widgets alone.
            if (otherForms.hasAcroForm())
                forms.fixCopiedAnnotations(copy, page.getObjectHandle(), otherForms);
        }
        QPDFObjectHandle ourOutline = d->pdf.getRoot().getKey("/Outlines");
        QPDFObjectHandle lastBefore =
            ourOutline.isDictionary() ? ourOutline.getKey("/Last") : QPDFObjectHandle::newNull();
        appendOutline(d->pdf, other.d->pdf);
        const Renames renames = appendDestinations(d->pdf, other.d->pdf);
        if (!renames.empty()) {
            for (QPDFObjectHandle &copy : copies) {
                QPDFObjectHandle annots = copy.getKey("/Annots");
                if (annots.isArray())
                    for (QPDFObjectHandle annot : annots.aitems())
                        renameDestination(annot, renames);
            }
            // The bookmarks that came in: those after our last one, and theirs below them.
            QPDFObjectHandle outline = d->pdf.getRoot().getKey("/Outlines");
            std::vector<QPDFObjectHandle> todo;
            if (outline.isDictionary())
                todo.push_back(lastBefore.isDictionary() ? lastBefore.getKey("/Next")
                                                         : outline.getKey("/First"));
            std::set<QPDFObjGen> seen;
            while (!todo.empty()) {
                QPDFObjectHandle item = todo.back();
                todo.pop_back();
                if (!item.isDictionary() || !seen.insert(item.getObjGen()).second)
                    continue;
                renameDestination(item, renames);
                todo.push_back(item.getKey("/Next"));
                todo.push_back(item.getKey("/First"));
            }
        }
        appendOptionalContent(d->pdf, other.d->pdf);
        // The highest version of the inputs: "1.4" < "1.7" < "2.0" as strings too.
        d->version = std::max({d->version, d->pdf.getPDFVersion(), other.d->pdf.getPDFVersion()});
        d->extension =
            std::max({d->extension, d->pdf.getExtensionLevel(), other.d->pdf.getExtensionLevel()});
    } catch (const std::exception &e) {
        if (why)
            *why = QString::fromUtf8(e.what());
        return false;
    }
    d->appended.push_back(&other);
    return true;
}

namespace {

// Thrown out of qpdf's writer when the user cancels.
struct WriteCancelled
{
};

} // namespace

bool PdfStamper::write(const QString &path, QString *why,
                       const std::function<bool(int percent)> &progress, bool *cancelled)
{
    if (cancelled)
        *cancelled = false;
    try {
        // The writer keeps the name, not a copy of it.
        const QByteArray name = QFile::encodeName(path);
        if (!d->labels.empty()) {
            QPDFObjectHandle nums = QPDFObjectHandle::newArray();
            for (const auto &[index, label] : d->labels) {
                nums.appendItem(QPDFObjectHandle::newInteger(index));
                nums.appendItem(label);
            }
            QPDFObjectHandle tree = QPDFObjectHandle::newDictionary();
            tree.replaceKey("/Nums", nums);
            d->pdf.getRoot().replaceKey("/PageLabels", d->pdf.makeIndirectObject(tree));
        }
        QPDFWriter writer(d->pdf, name.constData());
        if (!d->version.empty())
            writer.setMinimumPDFVersion(d->version, d->extension);
        if (progress)
            writer.registerProgressReporter(
                std::make_shared<QPDFWriter::FunctionProgressReporter>([&progress](int percent) {
                    if (!progress(percent))
                        throw WriteCancelled();
                }));
        writer.write();
    } catch (const WriteCancelled &) {
        if (cancelled)
            *cancelled = true;
        return false;
    } catch (const std::exception &e) {
        if (why)
            *why = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

bool PdfStamper::repaired() const
{
    return d->pdf.anyWarnings();
}
