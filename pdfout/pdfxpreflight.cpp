#include "pdfxpreflight.h"

#include <qpdf/QPDFObjectHandle.hh>

#include <zlib.h>

#include <vector>

namespace {

// Forms within forms beyond this are not followed: a hostile file could nest them until the
// stack gives out. A page nested that deep is named, not called conforming.
constexpr int kDeepest = 32;

QString nameOf(const std::string &key)
{
    return QString::fromStdString(key.size() > 1 && key[0] == '/' ? key.substr(1) : key);
}

bool isName(QPDFObjectHandle o, const char *name)
{
    return o.isName() && o.getName() == name;
}

bool isDeviceRgb(QPDFObjectHandle o)
{
    return isName(o, "/DeviceRGB") || isName(o, "/RGB");
}

// The entries of a dictionary, indirect or not; nothing for anything else.
std::map<std::string, QPDFObjectHandle> entries(QPDFObjectHandle dict)
{
    return dict.isDictionary() ? dict.getDictAsMap() : std::map<std::string, QPDFObjectHandle>{};
}

// True when the ICC profile's header says it is one of RGB data.
bool isRgbProfile(const QByteArray &icc)
{
    return icc.size() >= 128 && icc.mid(36, 4) == "acsp" && icc.mid(16, 4) == "RGB ";
}

// Looks through content for device RGB (rg, RG, /DeviceRGB cs, inline images in RGB) and for
// PostScript (the PS operator), which PDF/X forbids.
class ContentScan : public QPDFObjectHandle::ParserCallbacks
{
public:
    bool rgb = false;
    bool postScript = false;

    void handleObject(QPDFObjectHandle o) override
    {
        if (!o.isOperator()) {
            if (!o.isInlineImage())
                m_operands.push_back(o);
            return;
        }
        const std::string op = o.getOperatorValue();
        if (op == "BI") {
            m_operands.clear();
            return;
        }
        if (op == "ID") {
            // The inline image's entries: /CS (or /ColorSpace) and its value.
            for (size_t i = 0; i + 1 < m_operands.size(); ++i) {
                if (!isName(m_operands[i], "/CS") && !isName(m_operands[i], "/ColorSpace"))
                    continue;
                QPDFObjectHandle cs = m_operands[i + 1];
                if (isDeviceRgb(cs) ||
                    (cs.isArray() && cs.getArrayNItems() > 1 && isDeviceRgb(cs.getArrayItem(1))))
                    rgb = true;
            }
        } else if (op == "rg" || op == "RG") {
            rgb = true;
        } else if ((op == "cs" || op == "CS") && !m_operands.empty() &&
                   isDeviceRgb(m_operands.back())) {
            rgb = true;
        } else if (op == "PS") {
            postScript = true;
        }
        m_operands.clear();
    }
    void handleEOF() override {}

private:
    std::vector<QPDFObjectHandle> m_operands;
};

} // namespace

PdfxPreflight::PdfxPreflight(QPDF &doc, const QByteArray &rgbProfile)
    : m_doc(doc), m_rgbProfile(rgbProfile)
{
}

void PdfxPreflight::check(QPDFObjectHandle form)
{
    try {
        this->form(form, QString(), 0);
    } catch (const std::bad_alloc &) {
        throw;
    } catch (const std::exception &e) {
        problem(tr("the page could not be checked: %1").arg(QString::fromLocal8Bit(e.what())),
                QString());
    }
}

// Checks an indirect object once: it may be used from many places, or from within itself.
template <typename Check> bool PdfxPreflight::once(QPDFObjectHandle o, Check check)
{
    if (!o.isIndirect())
        return check();
    const QPDFObjGen id = o.getObjGen();
    if (auto it = m_seen.find(id); it != m_seen.end())
        return it->second;
    m_seen[id] = false;
    const bool rgb = check();
    m_seen[id] = rgb;
    return rgb;
}

// True, for this and the methods below, when what was checked uses device RGB that the
// resources in force where it is drawn must cover.
bool PdfxPreflight::form(QPDFObjectHandle f, const QString &where, int depth)
{
    if (!f.isStream())
        return false;
    return once(f, [&] {
        if (depth > kDeepest) {
            problem(tr("forms are nested too deeply to be checked"), where);
            return false;
        }
        QPDFObjectHandle dict = f.getDict();
        QPDFObjectHandle own = dict.getKey("/Resources");
        // A form without resources of its own draws with those it is drawn with.
        const bool hasOwn = own.isDictionary();
        bool rgb = content(f, where) | group(dict, where);
        if (hasOwn)
            rgb = resources(own, where, depth) | rgb;
        if (hasOwn && rgb) {
            coverRgb(own, where);
            return false;
        }
        return rgb;
    });
}

// Shared by many forms, a dictionary is walked once.
bool PdfxPreflight::resources(QPDFObjectHandle res, const QString &where, int depth)
{
    if (!res.isDictionary())
        return false;
    return once(res, [&] {
        bool rgb = false;
        for (auto &[key, cs] : entries(res.getKey("/ColorSpace")))
            rgb = colorSpace(cs, where) || rgb;
        for (auto &[key, x] : entries(res.getKey("/XObject")))
            rgb = xobject(x, nameOf(key), where, depth) || rgb;
        for (auto &[key, p] : entries(res.getKey("/Pattern")))
            rgb = pattern(p, nameOf(key), where, depth) || rgb;
        for (auto &[key, sh] : entries(res.getKey("/Shading"))) {
            QPDFObjectHandle dict = sh.isStream() ? sh.getDict() : sh;
            if (dict.isDictionary())
                rgb = colorSpace(dict.getKey("/ColorSpace"), where) || rgb;
        }
        for (auto &[key, gs] : entries(res.getKey("/ExtGState")))
            rgb = extGState(gs, nameOf(key), where, depth) || rgb;
        for (auto &[key, p] : entries(res.getKey("/Properties")))
            if (p.isDictionary() &&
                (isName(p.getKey("/Type"), "/OCG") || isName(p.getKey("/Type"), "/OCMD")))
                layers(where);
        for (auto &[key, f] : entries(res.getKey("/Font")))
            rgb = font(f, nameOf(key), where, depth) || rgb;
        return rgb;
    });
}

bool PdfxPreflight::content(QPDFObjectHandle stream, const QString &where)
{
    ContentScan scan;
    stream.parseAsContents(&scan);
    if (scan.postScript)
        problem(tr("the content has PostScript code"), where);
    return scan.rgb;
}

// Device RGB within a colour space (the base of an indexed space, the alternate of a spot or
// DeviceN space) is replaced by the profile's space itself: whether a reader applies
// /DefaultRGB there is not settled.
bool PdfxPreflight::colorSpace(QPDFObjectHandle space, const QString &where)
{
    if (isDeviceRgb(space))
        return true;
    if (!space.isArray() || space.getArrayNItems() < 2)
        return false;
    return once(space, [&] {
        QPDFObjectHandle family = space.getArrayItem(0);
        const auto within = [&](int at) {
            if (at >= space.getArrayNItems())
                return;
            QPDFObjectHandle inner = space.getArrayItem(at);
            if (isDeviceRgb(inner)) {
                QPDFObjectHandle icc = iccSpace(where);
                if (icc.isInitialized())
                    space.setArrayItem(at, icc);
            } else {
                colorSpace(inner, where);
            }
        };
        if (isName(family, "/Indexed") || isName(family, "/I") || isName(family, "/Pattern")) {
            within(1);
        } else if (isName(family, "/Separation")) {
            within(2);
        } else if (isName(family, "/DeviceN")) {
            within(2);
            if (space.getArrayNItems() > 4) {
                QPDFObjectHandle attributes = space.getArrayItem(4);
                for (auto &[key, cs] :
                     entries(attributes.isDictionary() ? attributes.getKey("/Colorants")
                                                       : QPDFObjectHandle()))
                    colorSpace(cs, where);
                QPDFObjectHandle process =
                    attributes.isDictionary() ? attributes.getKey("/Process") : QPDFObjectHandle();
                if (process.isDictionary()) {
                    QPDFObjectHandle cs = process.getKey("/ColorSpace");
                    if (isDeviceRgb(cs)) {
                        QPDFObjectHandle icc = iccSpace(where);
                        if (icc.isInitialized())
                            process.replaceKey("/ColorSpace", icc);
                    } else {
                        colorSpace(cs, where);
                    }
                }
            }
        }
        return false;
    });
}

bool PdfxPreflight::image(QPDFObjectHandle img, const QString &name, const QString &where,
                          bool isMask)
{
    if (!img.isStream())
        return false;
    return once(img, [&] {
        QPDFObjectHandle dict = img.getDict();
        // Neither is drawn by a viewer, and PDF/X wants what is seen to be what prints.
        if (dict.hasKey("/Alternates")) {
            dict.removeKey("/Alternates");
            change(tr("the alternate images of the image %1 dropped").arg(name));
        }
        if (dict.hasKey("/OPI")) {
            dict.removeKey("/OPI");
            change(tr("the OPI reference of the image %1 dropped").arg(name));
        }
        bool rgb = colorSpace(dict.getKey("/ColorSpace"), where);
        // A mask has no mask of its own: a chain of them is not followed.
        if (!isMask) {
            rgb = image(dict.getKey("/SMask"), name, where, true) || rgb;
            rgb = image(dict.getKey("/Mask"), name, where, true) || rgb;
        }
        return rgb;
    });
}

bool PdfxPreflight::xobject(QPDFObjectHandle x, const QString &name, const QString &where,
                            int depth)
{
    if (!x.isStream())
        return false;
    QPDFObjectHandle dict = x.getDict();
    QPDFObjectHandle subtype = dict.getKey("/Subtype");
    if (dict.hasKey("/OC"))
        layers(where);
    if (isName(subtype, "/Image"))
        return image(x, name, where);
    if (isName(subtype, "/PS") || isName(dict.getKey("/Subtype2"), "/PS")) {
        problem(tr("the XObject %1 is PostScript code").arg(name), where);
        return false;
    }
    if (!isName(subtype, "/Form"))
        return false;
    if (dict.hasKey("/Ref"))
        problem(tr("the form %1 refers to another file").arg(name), where);
    if (dict.hasKey("/OPI")) {
        dict.removeKey("/OPI");
        change(tr("the OPI reference of the form %1 dropped").arg(name));
    }
    return form(x, tr("the form %1").arg(name), depth + 1);
}

bool PdfxPreflight::pattern(QPDFObjectHandle p, const QString &name, const QString &where,
                            int depth)
{
    const QString inside = tr("the pattern %1").arg(name);
    if (p.isStream()) {
        return once(p, [&] {
            if (depth > kDeepest) {
                problem(tr("forms are nested too deeply to be checked"), where);
                return false;
            }
            // A tiling pattern draws with its own resources, never the page's.
            QPDFObjectHandle dict = p.getDict();
            QPDFObjectHandle own = dict.getKey("/Resources");
            bool rgb = content(p, inside);
            rgb = resources(own, inside, depth + 1) || rgb;
            if (rgb) {
                if (!own.isDictionary()) {
                    own = QPDFObjectHandle::newDictionary();
                    dict.replaceKey("/Resources", own);
                }
                coverRgb(own, inside);
            }
            return false;
        });
    }
    if (!p.isDictionary())
        return false;
    return once(p, [&] {
        bool rgb = extGState(p.getKey("/ExtGState"), name, where, depth);
        QPDFObjectHandle shading = p.getKey("/Shading");
        QPDFObjectHandle dict = shading.isStream() ? shading.getDict() : shading;
        if (dict.isDictionary())
            rgb = colorSpace(dict.getKey("/ColorSpace"), inside) || rgb;
        return rgb;
    });
}

bool PdfxPreflight::extGState(QPDFObjectHandle gs, const QString &name, const QString &where,
                              int depth)
{
    if (!gs.isDictionary())
        return false;
    return once(gs, [&] {
        // A transfer function or halftone changes the tones as this press's profile does not
        // expect; taking it out would change the look, so it is named.
        if (gs.hasKey("/TR") && !isName(gs.getKey("/TR"), "/Default"))
            problem(tr("the graphics state %1 sets a transfer function").arg(name), where);
        else if (gs.hasKey("/TR2") && !isName(gs.getKey("/TR2"), "/Default"))
            problem(tr("the graphics state %1 sets a transfer function").arg(name), where);
        if ((gs.hasKey("/HT") && !isName(gs.getKey("/HT"), "/Default")) || gs.hasKey("/HTP"))
            problem(tr("the graphics state %1 sets a halftone").arg(name), where);
        QPDFObjectHandle mask = gs.getKey("/SMask");
        if (!mask.isDictionary())
            return false;
        return form(mask.getKey("/G"), tr("the soft mask of %1").arg(name), depth + 1);
    });
}

bool PdfxPreflight::font(QPDFObjectHandle f, const QString &name, const QString &where, int depth)
{
    if (!f.isDictionary()) {
        problem(tr("the font %1 cannot be read").arg(name), where);
        return false;
    }
    return once(f, [&] {
        QPDFObjectHandle base = f.getKey("/BaseFont");
        const QString fontName = base.isName() ? nameOf(base.getName()) : name;
        if (isName(f.getKey("/Subtype"), "/Type3")) {
            // Its glyphs are content, drawn with its own resources or else those in force.
            if (depth > kDeepest) {
                problem(tr("forms are nested too deeply to be checked"), where);
                return false;
            }
            const QString inside = tr("the Type 3 font %1").arg(fontName);
            QPDFObjectHandle own = f.getKey("/Resources");
            bool rgb = false;
            for (auto &[key, glyph] : entries(f.getKey("/CharProcs")))
                if (glyph.isStream())
                    rgb = content(glyph, inside) || rgb;
            if (!own.isDictionary())
                return rgb;
            rgb = resources(own, inside, depth + 1) || rgb;
            if (rgb)
                coverRgb(own, inside);
            return false;
        }
        QPDFObjectHandle descriptor = f.getKey("/FontDescriptor");
        if (isName(f.getKey("/Subtype"), "/Type0")) {
            QPDFObjectHandle descendants = f.getKey("/DescendantFonts");
            QPDFObjectHandle cid = descendants.isArray() && descendants.getArrayNItems() > 0
                                       ? descendants.getArrayItem(0)
                                       : QPDFObjectHandle();
            descriptor = cid.isDictionary() ? cid.getKey("/FontDescriptor") : QPDFObjectHandle();
        }
        const bool embedded =
            descriptor.isDictionary() && (descriptor.getKey("/FontFile").isStream() ||
                                          descriptor.getKey("/FontFile2").isStream() ||
                                          descriptor.getKey("/FontFile3").isStream());
        if (!embedded)
            problem(tr("the font %1 is not embedded").arg(fontName), where);
        return false;
    });
}

// A transparency group in device RGB blends in the profile's space instead.
bool PdfxPreflight::group(QPDFObjectHandle dict, const QString &where)
{
    QPDFObjectHandle g = dict.getKey("/Group");
    if (!g.isDictionary())
        return false;
    QPDFObjectHandle cs = g.getKey("/CS");
    if (isDeviceRgb(cs)) {
        QPDFObjectHandle icc = iccSpace(where);
        if (icc.isInitialized())
            g.replaceKey("/CS", icc);
        return false;
    }
    return colorSpace(cs, where);
}

void PdfxPreflight::coverRgb(QPDFObjectHandle res, const QString &where)
{
    QPDFObjectHandle spaces = res.getKey("/ColorSpace");
    QPDFObjectHandle present =
        spaces.isDictionary() ? spaces.getKey("/DefaultRGB") : QPDFObjectHandle::newNull();
    // The page's own default, if it is device-independent, already says what its RGB means.
    if (present.isArray() && present.getArrayNItems() > 1 &&
        (isName(present.getArrayItem(0), "/ICCBased") ||
         isName(present.getArrayItem(0), "/CalRGB")))
        return;
    QPDFObjectHandle icc = iccSpace(where);
    if (!icc.isInitialized())
        return;
    if (!spaces.isDictionary()) {
        spaces = QPDFObjectHandle::newDictionary();
        res.replaceKey("/ColorSpace", spaces);
    }
    spaces.replaceKey("/DefaultRGB", icc);
}

// [/ICCBased profile], the profile's stream made on first use; null, with the problem named,
// when there is no RGB profile.
QPDFObjectHandle PdfxPreflight::iccSpace(const QString &where)
{
    if (!isRgbProfile(m_rgbProfile)) {
        problem(tr("the page uses device RGB, and there is no RGB profile to take it as"),
                QString());
        (void)where;
        return QPDFObjectHandle();
    }
    if (!m_profile.isInitialized()) {
        uLongf size = compressBound(uLong(m_rgbProfile.size()));
        std::string packed(size, '\0');
        if (compress2(reinterpret_cast<Bytef *>(packed.data()), &size,
                      reinterpret_cast<const Bytef *>(m_rgbProfile.constData()),
                      uLong(m_rgbProfile.size()), Z_BEST_COMPRESSION) != Z_OK)
            throw std::runtime_error("the RGB profile cannot be compressed");
        packed.resize(size);
        m_profile = QPDFObjectHandle::newStream(&m_doc);
        m_profile.replaceStreamData(packed, QPDFObjectHandle::newName("/FlateDecode"),
                                    QPDFObjectHandle::newNull());
        m_profile.getDict().replaceKey("/N", QPDFObjectHandle::newInteger(3));
    }
    change(tr("device RGB covered by the sRGB profile"));
    QPDFObjectHandle space = QPDFObjectHandle::newArray();
    space.appendItem(QPDFObjectHandle::newName("/ICCBased"));
    space.appendItem(m_profile);
    return space;
}

// The page's layers are switched on and off by its document's catalog, which the form does not
// take over: what shows is no longer what the page showed, and the file does not describe its
// layers as a PDF/X file must.
void PdfxPreflight::layers(const QString &where)
{
    problem(tr("the page has layers (optional content) whose settings are not carried over"),
            where);
}

void PdfxPreflight::problem(const QString &text, const QString &where)
{
    const QString message = where.isEmpty() ? text : tr("%1, in %2").arg(text, where);
    if (!m_problems.contains(message))
        m_problems.append(message);
}

void PdfxPreflight::change(const QString &text)
{
    if (!m_changes.contains(text))
        m_changes.append(text);
}
