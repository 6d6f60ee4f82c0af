/*
 * Converts the template settings that the fixed record has no room for to a compact JSON object
 * and back. needed() tells whether a template has such settings, encode() builds the object and
 * decode() applies one to a template already read from the record. Heads are matched by position,
 * and what equals a default is mostly left out. Keys and names that are not recognised at the top
 * level or in a head go into extraKeys, from which encode() starts, so that they survive a load
 * and a save. decode() fills a copy and hands it over only at the end.
 */
#include "sqtextension.h"

#include "model/bounds.h"
#include "model/cp1252.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUuid>
#include <optional>
#include <utility>

namespace {

struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(SqtExtension)
};

// These names are the file format, used for writing by nameOf() and for reading by valueOf().
// Renaming one would make the files that hold the old name read as an unknown value.
constexpr std::pair<HeadKind, const char *> kKinds[] = {
    {HeadKind::Text, "text"},     {HeadKind::Code128, "code128"},
    {HeadKind::Qr, "qr"},         {HeadKind::DataMatrix, "datamatrix"},
    {HeadKind::Code39, "code39"}, {HeadKind::Interleaved2of5, "i2of5"},
    {HeadKind::Ean13, "ean13"},   {HeadKind::Pdf417, "pdf417"}};
constexpr std::pair<CheckDigit, const char *> kChecks[] = {
    {CheckDigit::None, "none"},   {CheckDigit::Luhn, "luhn"}, {CheckDigit::Mod10_31, "mod10-31"},
    {CheckDigit::Mod11, "mod11"}, {CheckDigit::Mod7, "mod7"}, {CheckDigit::Mod9, "mod9"}};
constexpr std::pair<Numerals, const char *> kNumerals[] = {
    {Numerals::Decimal, "decimal"}, {Numerals::Letters, "letters"}, {Numerals::Series, "series"}};
constexpr std::pair<Alignment, const char *> kAlignments[] = {
    {Alignment::Left, "left"}, {Alignment::Centre, "centre"}, {Alignment::Right, "right"}};

template <typename E, size_t N>
QString nameOf(const std::pair<E, const char *> (&table)[N], E value)
{
    // A value without a row gives an empty name, which readName() cannot turn back into the value,
    // so a new enumerator needs its row in the table.
    for (const auto &[v, name] : table)
        if (v == value)
            return QLatin1String(name);
    return {};
}

template <typename E, size_t N>
std::optional<E> valueOf(const std::pair<E, const char *> (&table)[N], const QString &name)
{
    // The comparison is exact, case included. Finding nothing is reported as such and not as a
    // default, so that the caller can keep the name it does not know.
    for (const auto &[v, n] : table)
        if (name == QLatin1String(n))
            return v;
    return std::nullopt;
}

// The font record holds a face name of 31 Windows-1252 bytes.
bool faceFits(const QString &family)
{
    const QByteArray bytes = Cp1252::fromUnicode(family);
    // 31 bytes and the closing zero fill the record's 32. Converting back and comparing also
    // catches a short name with characters that Windows-1252 lacks.
    return bytes.size() <= 31 && Cp1252::toUnicode(bytes) == family;
}

QJsonObject headObject(const Head &h)
{
    // Starting from the unknown keys lets a known setting win. A "kind" with an unknown name stays
    // here while the head has the default kind and goes back as it came; once the head is given
    // another kind, the insert below replaces it.
    QJsonObject o = h.extraKeys;
    // Settings are compared with a default head, so an ordinary head gives an empty object.
    // needed() relies on that; a setting written unconditionally would give every template an
    // extension block.
    const Head plain;
    if (h.kind != plain.kind)
        o.insert(QLatin1String("kind"), nameOf(kKinds, h.kind));
    if (h.data != plain.data)
        o.insert(QLatin1String("data"), h.data);
    if (h.humanReadable != plain.humanReadable)
        o.insert(QLatin1String("text"), h.humanReadable);
    if (h.symbolSize != plain.symbolSize)
        o.insert(QLatin1String("size"), h.symbolSize);
    if (h.check != plain.check)
        o.insert(QLatin1String("check"), nameOf(kChecks, h.check));
    if (h.numerals != plain.numerals)
        o.insert(QLatin1String("numerals"), nameOf(kNumerals, h.numerals));
    if (h.align != plain.align)
        o.insert(QLatin1String("align"), nameOf(kAlignments, h.align));
    // The record can hold only a cut or converted form of such a name; on loading, this key
    // replaces it with the full one.
    if (!faceFits(h.font.family))
        o.insert(QLatin1String("face"), h.font.family);
    if (h.required)
        o.insert(QLatin1String("required"), true);
    if (h.ink.kind != Ink::Kind::Plain) {
        QJsonObject ink;
        if (h.ink.kind == Ink::Kind::Spot)
            ink.insert(QLatin1String("spot"), h.ink.spot);
        // Written for a spot ink too, since readInk() refuses an ink without its four values.
        ink.insert(QLatin1String("cmyk"),
                   QJsonArray{h.ink.cmyk[0], h.ink.cmyk[1], h.ink.cmyk[2], h.ink.cmyk[3]});
        o.insert(QLatin1String("ink"), ink);
    }
    // Three states: not set, on and off. Off is written as false, so it stays distinct from not
    // set, and the key does not depend on the kind of ink.
    if (h.ink.overprint)
        o.insert(QLatin1String("overprint"), *h.ink.overprint);
    return o;
}

// A head's ink: a CMYK mix of four values 0-1, with a spot's name when it is one. False when it
// is not one; *unknown when it is an ink of keys this version does not know (kept as it came,
// the head printing as before).
bool readInk(const QJsonValue &value, Ink *ink, bool *unknown)
{
    if (!value.isObject())
        return false;
    const QJsonObject o = value.toObject();
    const QJsonValue cmyk = o.value(QLatin1String("cmyk"));
    const QJsonValue spot = o.value(QLatin1String("spot"));
    if (!cmyk.isArray() || cmyk.toArray().size() != 4)
        return false;
    Ink read;
    for (qsizetype i = 0; i < 4; ++i) {
        const QJsonValue v = cmyk.toArray().at(i);
        // A value that is no number becomes -1 and so fails the range as well as the type test.
        const double d = v.toDouble(-1);
        if (!v.isDouble() || !(d >= 0 && d <= 1))
            return false;
        read.cmyk[size_t(i)] = d;
    }
    if (!spot.isUndefined() && (!spot.isString() || spot.toString().isEmpty()))
        return false;
    // Checked only after "cmyk" and "spot", so a wrong value in those is an error even beside
    // unknown keys. For an unknown ink *ink is left untouched, and readHead() keeps the whole
    // value.
    for (auto it = o.begin(); it != o.end(); ++it)
        if (it.key() != QLatin1String("cmyk") && it.key() != QLatin1String("spot"))
            *unknown = true;
    if (*unknown)
        return true;
    read.kind = spot.isUndefined() ? Ink::Kind::Process : Ink::Kind::Spot;
    read.spot = spot.toString();
    // Overprint has a key of its own in the head. Without carrying it over, replacing *ink would
    // lose it whenever that key had been read first.
    read.overprint = ink->overprint;
    *ink = read;
    return true;
}

// A key whose value names one of `table`; a name this version does not know is kept as it is.
template <typename E, size_t N>
bool readName(const QJsonValue &value, const std::pair<E, const char *> (&table)[N], E *out,
              bool *unknown)
{
    if (!value.isString())
        return false;
    // An unknown name is no error: *out keeps its value, *unknown is set and the caller stores the
    // original. Only a value that is not a string fails.
    const std::optional<E> v = valueOf(table, value.toString());
    *unknown = !v;
    if (v)
        *out = *v;
    return true;
}

// Applies one head's object; false names the key whose value has the wrong type.
bool readHead(const QJsonObject &o, Head &h, QString *badKey)
{
    // Stops at the first wrong value and may leave h partly changed; decode() passes a head of its
    // working copy, which it drops on failure.
    for (auto it = o.begin(); it != o.end(); ++it) {
        const QString key = it.key();
        const QJsonValue v = it.value();
        bool ok = true;
        bool unknown = false;
        if (key == QLatin1String("kind")) {
            ok = readName(v, kKinds, &h.kind, &unknown);
        } else if (key == QLatin1String("check")) {
            ok = readName(v, kChecks, &h.check, &unknown);
        } else if (key == QLatin1String("numerals")) {
            ok = readName(v, kNumerals, &h.numerals, &unknown);
        } else if (key == QLatin1String("align")) {
            ok = readName(v, kAlignments, &h.align, &unknown);
        } else if (key == QLatin1String("data")) {
            ok = v.isString();
            h.data = v.toString();
        } else if (key == QLatin1String("face")) {
            ok = v.isString() && !v.toString().isEmpty();
            h.font.family = v.toString();
        } else if (key == QLatin1String("text")) {
            ok = v.isBool();
            h.humanReadable = v.toBool();
        } else if (key == QLatin1String("required")) {
            ok = v.isBool();
            h.required = v.toBool();
        } else if (key == QLatin1String("ink")) {
            ok = readInk(v, &h.ink, &unknown);
        } else if (key == QLatin1String("overprint")) {
            ok = v.isBool();
            if (ok)
                h.ink.overprint = v.toBool();
        } else if (key == QLatin1String("size")) {
            const double size = v.toDouble(-1);
            // The range is tested before the conversion, because a double outside the range of
            // qint64 has no defined result there. Comparing with the converted value then refuses
            // fractions, as 12.5 differs from 12.
            ok = v.isDouble() && size >= Bounds::symbolSize.lowest &&
                 size <= Bounds::symbolSize.highest && size == double(qint64(size));
            h.symbolSize = ok ? std::int32_t(size) : 0;
        } else {
            unknown = true;
        }
        if (!ok) {
            *badKey = key;
            return false;
        }
        // Serves both a key that is not known and a known key whose value is not, so headObject()
        // can write either back.
        if (unknown)
            h.extraKeys.insert(key, v);
    }
    return true;
}

} // namespace

namespace {

// A whole number within bounds, compared as a double before it is converted.
std::optional<qint64> wholeNumber(const QJsonValue &v, qint64 lowest, qint64 highest)
{
    // An absent key arrives here as an undefined value and gives nothing too, which makes the
    // numbers in readTickets() mandatory.
    if (!v.isDouble())
        return std::nullopt;
    const double d = v.toDouble();
    // With bounds 1 and 1000, 2.5 is refused because it differs from 2, and 1001 by the range. The
    // range comes first so that the conversion to qint64 is defined. Bounds must be numbers a
    // double holds exactly; those used here are below 2^53.
    if (!(d >= double(lowest) && d <= double(highest)) || d != double(qint64(d)))
        return std::nullopt;
    return qint64(d);
}

std::optional<TicketLayout> readTickets(const QJsonValue &value, QString *bad)
{
    if (!value.isObject()) {
        *bad = QStringLiteral("tickets");
        return std::nullopt;
    }
    const QJsonObject o = value.toObject();
    TicketLayout l;
    // Notes only the first wrong key and returns 0 in place of its number, so that reading can run
    // on. That 0 never reaches a template, as a filled *bad makes the function return nothing.
    // *bad must therefore be empty on entry.
    const auto number = [&](const char *key, qint64 lowest, qint64 highest) {
        const std::optional<qint64> n = wholeNumber(o.value(QLatin1String(key)), lowest, highest);
        if (!n && bad->isEmpty())
            *bad = QLatin1String(key);
        return n.value_or(0);
    };
    l.rows = int(number("rows", 1, 1000));
    l.columns = int(number("columns", 1, 1000));
    l.across = std::int32_t(number("across", -31680, 31680));
    l.down = std::int32_t(number("down", -31680, 31680));
    l.tickets = number("count", 1, 99999999999LL);
    const QJsonValue order = o.value(QLatin1String("order"));
    // The order has no default: an absent key equals neither name and is reported like a misspelt
    // one.
    if (order != QJsonValue(QLatin1String("cut-and-stack")) &&
        order != QJsonValue(QLatin1String("across")) && bad->isEmpty())
        *bad = QStringLiteral("order");
    l.cutAndStack = order == QJsonValue(QLatin1String("cut-and-stack"));
    const QJsonValue marks = o.value(QLatin1String("marks"));
    // Unlike the numbers and the order, the two switches may be absent and then count as false; a
    // value of another type is still an error.
    if (!marks.isUndefined() && !marks.isBool() && bad->isEmpty())
        *bad = QStringLiteral("marks");
    l.marks = marks.toBool(false);
    const QJsonValue repeat = o.value(QLatin1String("repeatBackground"));
    if (!repeat.isUndefined() && !repeat.isBool() && bad->isEmpty())
        *bad = QStringLiteral("repeatBackground");
    l.repeatBackground = repeat.toBool(false);
    if (!bad->isEmpty())
        return std::nullopt;
    return l;
}

// The largest bleed a file keeps: 2 inches, far beyond any press's few millimetres.
constexpr qint64 kMostBleed = 2880;

QJsonObject outputObject(const OutputSettings &output)
{
    QJsonObject o;
    // Only what differs from off or zero is written; readOutput() takes an absent switch as false
    // and leaves an absent bleed at its default.
    if (output.pdfx)
        o.insert(QLatin1String("pdfx"), true);
    if (output.bleed != 0)
        o.insert(QLatin1String("bleed"), output.bleed);
    if (output.marks)
        o.insert(QLatin1String("marks"), true);
    return o;
}

std::optional<OutputSettings> readOutput(const QJsonValue &value, QString *bad)
{
    if (!value.isObject()) {
        *bad = QStringLiteral("output");
        return std::nullopt;
    }
    const QJsonObject o = value.toObject();
    OutputSettings output;
    // The first letter of the key chooses the field below: "pdfx" goes to pdfx, anything else to
    // marks. A further switch needs more than another name in this list.
    for (const char *key : {"pdfx", "marks"}) {
        const QJsonValue v = o.value(QLatin1String(key));
        if (!v.isUndefined() && !v.isBool()) {
            *bad = QLatin1String(key);
            return std::nullopt;
        }
        (key[0] == 'p' ? output.pdfx : output.marks) = v.toBool(false);
    }
    const QJsonValue bleed = o.value(QLatin1String("bleed"));
    if (!bleed.isUndefined()) {
        // Both ends are allowed, so 0 and 2880 pass while 2881 or a negative bleed fails the whole
        // output object.
        const std::optional<qint64> twips = wholeNumber(bleed, 0, kMostBleed);
        if (!twips) {
            *bad = QStringLiteral("bleed");
            return std::nullopt;
        }
        output.bleed = std::int32_t(*twips);
    }
    return output;
}

QJsonObject dataObject(const DataFile &data)
{
    QJsonObject o{{QLatin1String("file"), data.file},
                  {QLatin1String("columns"), QJsonArray::fromStringList(data.columns)}};
    // An empty sheet name is left out, and readData() turns the absent key back into an empty one.
    if (!data.sheet.isEmpty())
        o.insert(QLatin1String("sheet"), data.sheet);
    return o;
}

std::optional<DataFile> readData(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject o = value.toObject();
    const QJsonValue file = o.value(QLatin1String("file"));
    const QJsonValue sheet = o.value(QLatin1String("sheet"));
    const QJsonValue columns = o.value(QLatin1String("columns"));
    // Only the file is mandatory. Absent columns are accepted and give an empty list, since
    // toArray() of an undefined value is empty.
    if (!file.isString() || file.toString().isEmpty() ||
        (!sheet.isUndefined() && !sheet.isString()) ||
        (!columns.isUndefined() && !columns.isArray()))
        return std::nullopt;
    DataFile data;
    data.file = file.toString();
    data.sheet = sheet.toString();
    for (const QJsonValue &c : columns.toArray()) {
        // One entry that is not a string refuses the whole description; skipping it would shift
        // the columns after it.
        if (!c.isString())
            return std::nullopt;
        data.columns.append(c.toString());
    }
    return data;
}

// The register's series: its id a UUID, taken as the register keys it (without braces, in lower
// case: written by hand in another form, it would be a series no register holds), its name any
// text. Returns the key that is wrong.
QString readSeries(const QJsonValue &value, Template *t)
{
    if (!value.isObject())
        return QStringLiteral("series");
    const QJsonObject o = value.toObject();
    const QJsonValue id = o.value(QLatin1String("id"));
    const QJsonValue name = o.value(QLatin1String("name"));
    // The id must be present even when it is empty, which is how encode() writes a series that has
    // only a name.
    if (!id.isString())
        return QStringLiteral("id");
    const QString text = id.toString();
    const QString bare =
        text.startsWith(QLatin1Char('{')) && text.endsWith(QLatin1Char('}')) && text.size() > 1
            ? text.mid(1, text.size() - 2)
            : text;
    // Text that cannot be parsed gives a null UUID, not an error. Writing the result out and
    // comparing it with the text less its braces shows whether the text really was that UUID;
    // upper and lower case count as equal.
    const QString key = QUuid::fromString(text).toString(QUuid::WithoutBraces);
    if (!text.isEmpty() && key.compare(bare, Qt::CaseInsensitive) != 0)
        return QStringLiteral("id");
    if (!name.isUndefined() && !name.isString())
        return QStringLiteral("name");
    t->seriesId = text.isEmpty() ? QString() : key;
    t->seriesName = name.toString();
    return {};
}

} // namespace

namespace SqtExtension {

bool needed(const Template &tmpl)
{
    // Must name each template setting that encode() writes. One added there but not here would be
    // lost from a template that has no other extra setting, because no block would be written.
    if (!tmpl.extraKeys.isEmpty() || !tmpl.printBackground || tmpl.backgroundAtOwnSize ||
        tmpl.tickets || tmpl.lastNumber || tmpl.data || !tmpl.seriesId.isEmpty() ||
        !tmpl.seriesName.isEmpty() || !tmpl.output.isDefault())
        return true;
    for (const Head &h : tmpl.heads)
        if (!headObject(h).isEmpty())
            return true;
    return false;
}

QByteArray encode(const Template &tmpl)
{
    // Unknown keys go in first, so a known setting inserted later replaces one of the same name.
    QJsonObject top = tmpl.extraKeys;
    QJsonArray heads;
    // Each head gets an entry, an empty object if need be: decode() pairs entries with heads by
    // position, and leaving one out would move the later settings to the wrong head.
    for (const Head &h : tmpl.heads)
        heads.append(headObject(h));
    top.insert(QLatin1String("heads"), heads);
    if (!tmpl.printBackground)
        top.insert(QLatin1String("printBackground"), false);
    if (tmpl.backgroundAtOwnSize)
        top.insert(QLatin1String("backgroundAtOwnSize"), true);
    // All keys are written here, false switches included, since readTickets() has no defaults for
    // the numbers and the order.
    if (const std::optional<TicketLayout> &l = tmpl.tickets) {
        top.insert(
            QLatin1String("tickets"),
            QJsonObject{{QLatin1String("rows"), l->rows},
                        {QLatin1String("columns"), l->columns},
                        {QLatin1String("across"), l->across},
                        {QLatin1String("down"), l->down},
                        {QLatin1String("order"),
                         l->cutAndStack ? QLatin1String("cut-and-stack") : QLatin1String("across")},
                        {QLatin1String("count"), l->tickets},
                        {QLatin1String("marks"), l->marks},
                        {QLatin1String("repeatBackground"), l->repeatBackground}});
    }
    // Tests whether the number is set, not its value, so a last number of 0 is written too.
    if (tmpl.lastNumber)
        top.insert(QLatin1String("lastNumber"), *tmpl.lastNumber);
    if (tmpl.data)
        top.insert(QLatin1String("data"), dataObject(*tmpl.data));
    // Either part is enough to write both, as readSeries() insists on an id.
    if (!tmpl.seriesId.isEmpty() || !tmpl.seriesName.isEmpty())
        top.insert(QLatin1String("series"), QJsonObject{{QLatin1String("id"), tmpl.seriesId},
                                                        {QLatin1String("name"), tmpl.seriesName}});
    if (!tmpl.output.isDefault())
        top.insert(QLatin1String("output"), outputObject(tmpl.output));
    return QJsonDocument(top).toJson(QJsonDocument::Compact);
}

bool decode(const QByteArray &json, Template *tmpl, QString *error, QString *dataError)
{
    QJsonParseError parse;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parse);
    // Valid JSON such as a list is refused as well, with its own message, as the settings are
    // looked up by key.
    if (parse.error != QJsonParseError::NoError || !doc.isObject()) {
        *error = parse.error != QJsonParseError::NoError
                     ? Tr::tr("it is not readable JSON (%1 at byte %2)")
                           .arg(parse.errorString())
                           .arg(parse.offset)
                     : Tr::tr("it holds no JSON object");
        return false;
    }
    // Work goes into a copy, so any return of false below leaves *tmpl as the record gave it, with
    // no half of the settings applied.
    Template t = *tmpl;
    QJsonObject top = doc.object();
    // take() removes each known key as it is read, so that what remains in top at the end is
    // exactly what goes into extraKeys.
    const QJsonValue heads = top.take(QLatin1String("heads"));
    const QJsonValue printBackground = top.take(QLatin1String("printBackground"));
    if (!printBackground.isUndefined() && !printBackground.isBool()) {
        *error = Tr::tr("\"printBackground\" is neither true nor false");
        return false;
    }
    // An absent key means true here, matching encode(), which writes this one only when it is
    // false.
    t.printBackground = printBackground.toBool(true);
    const QJsonValue ownSize = top.take(QLatin1String("backgroundAtOwnSize"));
    if (!ownSize.isUndefined() && !ownSize.isBool()) {
        *error = Tr::tr("\"backgroundAtOwnSize\" is neither true nor false");
        return false;
    }
    t.backgroundAtOwnSize = ownSize.toBool(false);
    const QJsonValue tickets = top.take(QLatin1String("tickets"));
    // Only an absent key is skipped. A JSON null is a value, so it goes to readTickets() and is
    // refused there.
    if (!tickets.isUndefined()) {
        QString bad;
        const std::optional<TicketLayout> layout = readTickets(tickets, &bad);
        if (!layout) {
            *error = Tr::tr("the ticket layout has a wrong \"%1\"").arg(bad);
            return false;
        }
        t.tickets = layout;
    }
    const QJsonValue last = top.take(QLatin1String("lastNumber"));
    if (!last.isUndefined()) {
        const std::optional<qint64> n = wholeNumber(last, 0, 99999999999999LL);
        if (!n) {
            *error = Tr::tr("\"lastNumber\" is not a number of the job");
            return false;
        }
        t.lastNumber = n;
    }
    // The data file is the one setting a job can go without: the heads print their fields'
    // names, which the preflight refuses, while the block's other settings are kept.
    const QJsonValue data = top.value(QLatin1String("data"));
    // The key was looked up without being taken out. If the description cannot be used it stays in
    // top, reaches extraKeys and is written back on saving, unless a new data file replaces it.
    if (!data.isUndefined()) {
        t.data = readData(data);
        // A caller that passes dataError gets its message there while decoding goes on and can
        // still return true; without it, the same fault ends the decoding as an error.
        if (t.data) {
            top.remove(QLatin1String("data"));
        } else if (dataError) {
            *dataError =
                Tr::tr("the data file is not described as a file, a sheet and its columns");
        } else {
            *error = Tr::tr("the data file is not described as a file, a sheet and its columns");
            return false;
        }
    }
    const QJsonValue series = top.take(QLatin1String("series"));
    if (!series.isUndefined()) {
        const QString bad = readSeries(series, &t);
        if (!bad.isEmpty()) {
            *error = Tr::tr("the series has a wrong \"%1\"").arg(bad);
            return false;
        }
    }
    const QJsonValue output = top.take(QLatin1String("output"));
    if (!output.isUndefined()) {
        QString bad;
        const std::optional<OutputSettings> settings = readOutput(output, &bad);
        if (!settings) {
            *error = Tr::tr("the print-ready output has a wrong \"%1\"").arg(bad);
            return false;
        }
        t.output = *settings;
    }
    // Has to follow the last take(): a known key still in top would be kept as unknown and written
    // again after its setting had been cleared.
    t.extraKeys = top;
    if (!heads.isUndefined()) {
        if (!heads.isArray()) {
            *error = Tr::tr("\"heads\" is not a list");
            return false;
        }
        const QJsonArray list = heads.toArray();
        // Fewer entries than heads are accepted, and the heads left over keep what the record gave
        // them. An entry too many has no head to go to, so the block does not match this template.
        if (list.size() > t.heads.size()) {
            *error = Tr::tr("it describes %1 heads; the template has %2")
                         .arg(list.size())
                         .arg(t.heads.size());
            return false;
        }
        for (qsizetype i = 0; i < list.size(); ++i) {
            QString badKey;
            if (!list[i].isObject()) {
                *error = Tr::tr("head %1 is not an object").arg(i + 1);
                return false;
            }
            // The message counts heads from 1, so entry 0 is reported as head 1.
            if (!readHead(list[i].toObject(), t.heads[i], &badKey)) {
                *error = Tr::tr("head %1 has a wrong \"%2\"").arg(i + 1).arg(badKey);
                return false;
            }
        }
    }
    *tmpl = std::move(t);
    return true;
}

} // namespace SqtExtension
