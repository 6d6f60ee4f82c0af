#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <map>

// The PDF/X-4 check of an imported page, as a RIP's preflight makes it: walks the form's
// resources (nested forms, patterns, Type 3 fonts, soft masks) and content, makes conforming what
// can be without changing the look (device RGB taken as the RGB profile through /DefaultRGB in
// each resource dictionary that uses it, one profile stream in `doc`), and names the rest.
class PdfxPreflight
{
    Q_DECLARE_TR_FUNCTIONS(PdfxPreflight)

public:
    // `rgbProfile`: the ICC profile (three components) that device RGB is taken as; empty when
    // there is none, and device RGB is then a problem.
    PdfxPreflight(QPDF &doc, const QByteArray &rgbProfile);

    // Checks the form XObject `form` of `doc` and changes it where it can.
    void check(QPDFObjectHandle form);

    // What keeps the form from conforming; empty when it conforms after the changes.
    QStringList problems() const { return m_problems; }
    // What was changed to make it conform.
    QStringList changes() const { return m_changes; }
    // The object number of the profile's stream in `doc`, 0 when none was needed.
    int rgbProfileObject() const { return m_profile.isInitialized() ? m_profile.getObjectID() : 0; }

private:
    bool form(QPDFObjectHandle form, const QString &where, int depth);
    bool resources(QPDFObjectHandle resources, const QString &where, int depth);
    bool content(QPDFObjectHandle stream, const QString &where);
    bool colorSpace(QPDFObjectHandle space, const QString &where);
    bool image(QPDFObjectHandle image, const QString &name, const QString &where,
               bool isMask = false);
    bool xobject(QPDFObjectHandle x, const QString &name, const QString &where, int depth);
    bool pattern(QPDFObjectHandle p, const QString &name, const QString &where, int depth);
    bool extGState(QPDFObjectHandle gs, const QString &name, const QString &where, int depth);
    bool font(QPDFObjectHandle f, const QString &name, const QString &where, int depth);
    bool group(QPDFObjectHandle dict, const QString &where);
    void coverRgb(QPDFObjectHandle resources, const QString &where);
    QPDFObjectHandle iccSpace(const QString &where);
    void layers(const QString &where);
    void problem(const QString &text, const QString &where);
    void change(const QString &text);

    template <typename Check> bool once(QPDFObjectHandle o, Check check);

    QPDF &m_doc;
    QByteArray m_rgbProfile;
    QPDFObjectHandle m_profile;
    std::map<QPDFObjGen, bool> m_seen; // indirect objects checked, and whether they use RGB
    QStringList m_problems;
    QStringList m_changes;
};
