// Turns Unicode's emoji-test.txt into the emoji panel's compact list, at build time:
//
//   make_emoji_data <emoji-test.txt> <output>
//
// Only fully-qualified emoji are kept, in the file's order, under their group ("@" and
// the group's name on a line of its own); the "Component" group (the bare skin tones
// and hair styles) is left out. A line is an emoji, a tab and its English name; an
// emoji with skin tones lists them after a second tab, separated by blanks, and the
// toned emoji get no line of their own. A toned emoji's base is the emoji whose name
// is its name without the skin-tone qualifiers ("waving hand: medium skin tone" is
// "waving hand"; "handshake: light skin tone, dark skin tone" is "handshake").
#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSaveFile>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <cstdio>
#include <vector>

namespace {

struct Entry
{
    QString emoji;
    QString name;
    QStringList tones;
    bool toned = false;
};

struct Group
{
    QString name;
    std::vector<Entry> entries;
};

bool hasSkinTone(const QString &emoji)
{
    for (const char32_t c : emoji.toUcs4())
        if (c >= 0x1F3FB && c <= 0x1F3FF)
            return true;
    return false;
}

// "kiss: woman, man, medium skin tone" gives "kiss: woman, man".
QString baseName(const QString &name)
{
    const qsizetype colon = name.indexOf(QStringLiteral(": "));
    if (colon < 0)
        return name;
    const QString head = name.left(colon);
    QStringList kept;
    for (const QString &part : name.mid(colon + 2).split(QStringLiteral(", ")))
        if (!part.endsWith(QStringLiteral("skin tone")))
            kept << part;
    return kept.isEmpty() ? head : head + QStringLiteral(": ") + kept.join(QStringLiteral(", "));
}

QString withoutTones(const QString &emoji)
{
    QList<uint> kept;
    for (const char32_t c : emoji.toUcs4())
        if (c < 0x1F3FB || c > 0x1F3FF)
            kept << c;
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(kept.constData()), kept.size());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_emoji_data <emoji-test.txt> <output>\n");
        return 2;
    }
    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "make_emoji_data: cannot read %s\n", argv[1]);
        return 1;
    }
    // "1F44B 1F3FD ; fully-qualified # 👋🏽 E1.0 waving hand: medium skin tone"
    static const QRegularExpression line(
        QStringLiteral("^([0-9A-F ]+?)\\s*;\\s*fully-qualified\\s*#\\s*\\S+\\s+E\\d+\\.\\d+\\s+(.+)$"));
    std::vector<Group> groups;
    bool skipping = false;
    while (!in.atEnd()) {
        const QString text = QString::fromUtf8(in.readLine()).trimmed();
        if (text.startsWith(QStringLiteral("# group: "))) {
            const QString name = text.mid(9).trimmed();
            skipping = name == QLatin1String("Component");
            if (!skipping)
                groups.push_back(Group{name, {}});
            continue;
        }
        if (skipping || groups.empty() || text.startsWith(QLatin1Char('#')))
            continue;
        const QRegularExpressionMatch match = line.match(text);
        if (!match.hasMatch())
            continue;
        QList<char32_t> points;
        for (const QString &hex : match.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            points << char32_t(hex.toUInt(nullptr, 16));
        Entry entry;
        entry.emoji = QString::fromUcs4(points.constData(), points.size());
        entry.name = match.captured(2).trimmed();
        groups.back().entries.push_back(entry);
    }

    int total = 0;
    for (Group &group : groups) {
        QHash<QString, qsizetype> byName;
        QHash<QString, qsizetype> bySequence;
        for (qsizetype i = 0; i < qsizetype(group.entries.size()); ++i) {
            const Entry &entry = group.entries[size_t(i)];
            if (!hasSkinTone(entry.emoji)) {
                byName.insert(entry.name, i);
                bySequence.insert(entry.emoji, i);
            }
        }
        for (Entry &entry : group.entries) {
            ++total;
            if (!hasSkinTone(entry.emoji))
                continue;
            qsizetype base = byName.value(baseName(entry.name), -1);
            if (base < 0)
                base = bySequence.value(withoutTones(entry.emoji), -1);
            if (base < 0)
                continue; // no base: it stands on its own
            entry.toned = true;
            group.entries[size_t(base)].tones << entry.emoji;
        }
    }

    QSaveFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "make_emoji_data: cannot write %s\n", argv[2]);
        return 1;
    }
    QTextStream stream(&out);
    stream.setEncoding(QStringConverter::Utf8);
    for (const Group &group : groups) {
        stream << '@' << group.name << '\n';
        for (const Entry &entry : group.entries) {
            if (entry.toned)
                continue;
            stream << entry.emoji << '\t' << entry.name;
            if (!entry.tones.isEmpty())
                stream << '\t' << entry.tones.join(QLatin1Char(' '));
            stream << '\n';
        }
    }
    stream.flush();
    if (!out.commit() || total == 0) {
        std::fprintf(stderr, "make_emoji_data: no emoji written\n");
        return 1;
    }
    return 0;
}
