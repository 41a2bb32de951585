#pragma once
#include <QHash>
#include <QString>
#include <optional>

// Where the home's category blocks keep their strips' scroll positions, by key, while a
// block is drawn again or anew. The blocks' list owns one and hands it to each block.
class ScrollPositionStore final
{
public:
    std::optional<int> positionOf(const QString &key) const
    {
        const auto found = m_positions.constFind(key);
        return found == m_positions.constEnd() ? std::nullopt : std::optional<int>(*found);
    }
    void keep(const QString &key, int position) { m_positions.insert(key, position); }

private:
    QHash<QString, int> m_positions;
};
