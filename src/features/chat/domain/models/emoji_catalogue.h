#pragma once
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class SettingsStore;

// One emoji of the panel: its text (a whole sequence), its English name, and its
// skin-tone variants (empty when it has none).
struct EmojiEntry
{
    QString emoji;
    QString name;
    QStringList tones;
};

struct EmojiGroup
{
    QString name;
    std::vector<EmojiEntry> entries;
};

// The emoji the panel offers: Unicode's fully-qualified emoji by group, made compact at
// build time from emoji-test.txt (tools/emoji_data) and built into the program, so
// nothing of the system's is read at run time.
class EmojiCatalogue final
{
public:
    // The program's list, read from its resource on first use.
    static const EmojiCatalogue &instance();
    // A list in the compact form ("@group" lines, then "emoji\tname[\ttone tone...]").
    static EmojiCatalogue parse(const QByteArray &data);

    const std::vector<EmojiGroup> &groups() const { return m_groups; }
    // Every emoji, skin-tone variants included.
    int count() const { return m_count; }
    // The entry an emoji belongs to (a variant gives its base), or null.
    const EmojiEntry *entryOf(const QString &emoji) const;
    // Entries whose English name has a word starting with each word of `text`
    // (ignoring case), in the list's order; none for a blank text.
    std::vector<const EmojiEntry *> search(const QString &text) const;

private:
    std::vector<EmojiGroup> m_groups;
    QHash<QString, std::pair<int, int>> m_index; // emoji and variants: group, entry
    int m_count = 0;
};

// The emoji chosen lately, newest first, kept in the settings across runs.
class EmojiRecents final
{
public:
    static constexpr int kLimit = 28;
    static inline const QString settingsKey = QStringLiteral("chat/emoji_recents");

    explicit EmojiRecents(std::shared_ptr<SettingsStore> settings);
    QStringList list() const;
    // `emoji` first, once; the oldest go past the limit.
    void add(const QString &emoji);

private:
    std::shared_ptr<SettingsStore> m_settings;
    QStringList m_memory; // without settings
};
