/*
 * Builds the emoji list from compact text, one line at a time, and answers lookups and searches
 * from it; a second class keeps the recently chosen emoji. Parsing fills the groups and,
 * alongside, an index from each emoji or variant to its place. Lookup and search return pointers
 * into the groups, so these last only as long as the catalogue they came from; those of instance()
 * last until the program ends.
 */
#include "features/chat/domain/models/emoji_catalogue.h"

#include "data/local/settings_store.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>

const EmojiCatalogue &EmojiCatalogue::instance()
{
    // A local static is built once, even when several threads come first together. A resource that
    // cannot be opened gives an empty catalogue.
    static const EmojiCatalogue catalogue = [] {
        QFile file(QStringLiteral(":/emoji/emoji.txt"));
        return parse(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    }();
    return catalogue;
}

EmojiCatalogue EmojiCatalogue::parse(const QByteArray &data)
{
    EmojiCatalogue catalogue;
    for (const QByteArray &raw : data.split('\n')) {
        if (raw.isEmpty())
            continue;
        const QString line = QString::fromUtf8(raw);
        if (line.startsWith(QLatin1Char('@'))) {
            catalogue.m_groups.push_back(EmojiGroup{line.mid(1), {}});
            continue;
        }
        // An entry needs a group to go into; lines before the first "@" line are dropped, since
        // back() on an empty vector is undefined.
        if (catalogue.m_groups.empty())
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() < 2 || fields[0].isEmpty())
            continue;
        EmojiEntry entry{fields[0], fields[1], {}};
        if (fields.size() > 2)
            entry.tones = fields[2].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        EmojiGroup &group = catalogue.m_groups.back();
        // Taken before the entry is appended, so the size is the position it will get: the first
        // entry of the second group is at {1, 0}. Positions, unlike pointers, stay right when the
        // vectors grow or the catalogue is moved.
        const std::pair<int, int> place{int(catalogue.m_groups.size()) - 1, int(group.entries.size())};
        catalogue.m_index.insert(entry.emoji, place);
        for (const QString &tone : std::as_const(entry.tones))
            catalogue.m_index.insert(tone, place);
        // An entry with five variants adds 6.
        catalogue.m_count += 1 + int(entry.tones.size());
        group.entries.push_back(std::move(entry));
    }
    return catalogue;
}

const EmojiEntry *EmojiCatalogue::entryOf(const QString &emoji) const
{
    const auto found = m_index.constFind(emoji);
    if (found == m_index.cend())
        return nullptr;
    return &m_groups[size_t(found->first)].entries[size_t(found->second)];
}

std::vector<const EmojiEntry *> EmojiCatalogue::search(const QString &text) const
{
    std::vector<const EmojiEntry *> found;
    const QStringList words = text.simplified().toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return found;
    static const QRegularExpression separators(QStringLiteral("[\\s:,\\-]+"));
    for (const EmojiGroup &group : m_groups) {
        for (const EmojiEntry &entry : group.entries) {
            // "thumbs up: dark skin tone" becomes thumbs, up, dark, skin and tone, so the text "da
            // thu" finds it: word order does not matter.
            const QStringList nameWords = entry.name.toLower().split(separators, Qt::SkipEmptyParts);
            const bool all = std::all_of(words.cbegin(), words.cend(), [&nameWords](const QString &word) {
                return std::any_of(nameWords.cbegin(), nameWords.cend(),
                                   [&word](const QString &nameWord) { return nameWord.startsWith(word); });
            });
            if (all)
                found.push_back(&entry);
        }
    }
    return found;
}

EmojiRecents::EmojiRecents(std::shared_ptr<SettingsStore> settings) : m_settings(std::move(settings)) {}

QStringList EmojiRecents::list() const
{
    if (!m_settings)
        return m_memory;
    return m_settings->getStringList(settingsKey).value_or(QStringList());
}

void EmojiRecents::add(const QString &emoji)
{
    if (emoji.isEmpty())
        return;
    QStringList recents = list();
    // Removing first makes a repeated choice move instead of appearing twice: c added to a, b, c
    // gives c, a, b.
    recents.removeAll(emoji);
    recents.prepend(emoji);
    // A loop, because a stored list may already be longer than the limit.
    while (recents.size() > kLimit)
        recents.removeLast();
    if (m_settings)
        m_settings->setStringList(settingsKey, recents);
    else
        m_memory = recents;
}
