#pragma once
#include <QAbstractListModel>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <memory>

class EmojiRecents;
namespace EmojiGlyphs {
class Ahead;
}
class QButtonGroup;
class QLabel;
class QLineEdit;
class QListView;
class QPlainTextEdit;
class QToolButton;
class SettingsStore;
class FlowLayout;

// The emoji shown in the panel's grid.
class EmojiGridModel final : public QAbstractListModel
{
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;
    void setEmoji(QStringList emoji);
    const QStringList &emoji() const { return m_emoji; }
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_emoji.size()); }
    QVariant data(const QModelIndex &index, int role) const override;

private:
    QStringList m_emoji;
};

// The emoji panel under a conversation's composer: the recently used emoji first ("No
// Recents" while there are none), one page per group of Unicode's list, a search by
// English name, and the skin tones of an emoji on a right click or a long press. A
// chosen emoji goes into the message field at its cursor as one step that undo takes
// back whole, and whatever held the focus keeps it.
class EmojiPanel final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 250;
    static constexpr int kCell = 40;
    static constexpr int kGlyph = 28;

    explicit EmojiPanel(std::shared_ptr<SettingsStore> settings, QWidget *parent = nullptr);
    ~EmojiPanel() override;

    // Where chosen emoji go.
    void setTarget(QPlainTextEdit *field) { m_target = field; }

    // 0 the recent ones, then the groups in the list's order.
    int currentPage() const { return m_page; }
    void showPage(int page);
    int pageCount() const;
    QLineEdit *searchField() const { return m_search; }
    QListView *grid() const { return m_grid; }
    EmojiGridModel *gridModel() const { return m_model; }
    QLabel *emptyLabel() const { return m_empty; }
    QList<QToolButton *> pageButtons() const;
    // The skin tones on show (null while none are).
    QWidget *tonePopup() const { return m_tones; }
    QList<QToolButton *> toneButtons() const;

    // Puts `emoji` into the field at its cursor and first among the recent ones.
    void choose(const QString &emoji);
    // Shows the skin tones of the emoji at `row` of the grid; false when it has none.
    bool openTones(int row);
    void closeTones();
    void setLongPressDuration(std::chrono::milliseconds duration) { m_longPress.setInterval(duration); }

    // Puts `text` into `field` at its cursor (replacing a selection) as one undo step.
    static void insertAt(QPlainTextEdit *field, const QString &text);

Q_SIGNALS:
    void chosen(const QString &emoji);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();
    void retranslate();

    std::unique_ptr<EmojiRecents> m_recents;
    // Draws the emoji of the pages before they show.
    std::unique_ptr<EmojiGlyphs::Ahead> m_ahead;
    QPointer<QPlainTextEdit> m_target;
    QLineEdit *m_search;
    QListView *m_grid;
    EmojiGridModel *m_model;
    QLabel *m_empty;
    QWidget *m_bar;
    QButtonGroup *m_pages;
    QPointer<QWidget> m_tones;
    QTimer m_longPress;
    int m_pressedRow = -1;
    bool m_longPressed = false;
    int m_page = 0;
};
