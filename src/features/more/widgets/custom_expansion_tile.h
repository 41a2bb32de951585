#pragma once
#include <QHash>
#include <QList>
#include <QWidget>
#include <functional>
#include <memory>

class QAbstractButton;
class QVariantAnimation;
class QVBoxLayout;

// Which tiles of one page are open, by key: a tile rebuilt on the same page opens as
// it was left, and a new page starts with every tile closed.
using ExpansionStorage = QHash<QString, bool>;

// A block with a header (a leading row, a trailing view beside it, a title under
// them) that opens and closes its body with a short ease-in. The body's views are
// made only when needed: while the tile is closed and at rest they do not exist.
class CustomExpansionTile final : public QWidget
{
    Q_OBJECT
public:
    struct Params
    {
        QWidget *leading = nullptr;
        QWidget *title = nullptr;
        QWidget *trailing = nullptr;
        // Makes the body's views; called each time the tile opens from rest.
        std::function<QList<QWidget *>()> children;
        // Called with the new state on every change.
        std::function<void(bool)> onExpansionChanged;
        std::shared_ptr<ExpansionStorage> storage;
        QString storageKey;
    };
    explicit CustomExpansionTile(Params params, QWidget *parent = nullptr);

    static constexpr int kDurationMs = 200;

    bool isExpanded() const { return m_expanded; }
    // 0 closed .. 1 open.
    qreal heightFactor() const { return m_heightFactor; }
    bool isAnimating() const;
    // The body's views while they exist; empty while closed at rest.
    QList<QWidget *> bodyChildren() const { return m_children; }
    QAbstractButton *headerButton() const { return m_header; }

    void toggle();

Q_SIGNALS:
    // The opening or closing has come to rest.
    void settled();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildChildren();
    void dropChildren();
    void applyHeight();
    void announce();

    Params m_params;
    bool m_expanded = false;
    qreal m_heightFactor = 0;
    QAbstractButton *m_header;
    QWidget *m_body;
    QVBoxLayout *m_bodyLayout;
    QVariantAnimation *m_animation;
    QList<QWidget *> m_children;
};
