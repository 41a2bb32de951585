/*
 * Keeps the rows of a suggestion drop-down in step with the lists passed to show, and turns a text
 * field's key and focus events into highlight moves or a request to close. Each row is a model
 * item whose text is the name and whose kPositionRole data is the position. The owner passes the
 * field's events to takeFieldEvent with two callbacks, since showing and hiding the popup is not
 * done here.
 */
#include "features/search_product/widgets/suggestion_rows.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QStandardItemModel>
#include <QTimer>

namespace {
constexpr int kPositionRole = Qt::UserRole + 1;
}

// The popup owns this object and the view, and the view owns the model, so all three go when the
// popup is destroyed.
SuggestionRows::SuggestionRows(const QString &objectName, QWidget *popup)
    : QObject(popup), m_view(new QListView(popup)), m_model(new QStandardItemModel(m_view))
{
    m_view->setObjectName(objectName);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setFocusPolicy(Qt::NoFocus);
    m_view->setMouseTracking(true);
    m_view->setUniformItemSizes(true);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setModel(m_model);
}

int SuggestionRows::count() const { return m_model->rowCount(); }

QStringList SuggestionRows::names() const
{
    QStringList names;
    for (int row = 0; row < m_model->rowCount(); ++row)
        names << m_model->item(row)->text();
    return names;
}

QList<int> SuggestionRows::positions() const
{
    QList<int> positions;
    for (int row = 0; row < m_model->rowCount(); ++row)
        positions << m_model->item(row)->data(kPositionRole).toInt();
    return positions;
}

QString SuggestionRows::nameAt(int row) const
{
    return row >= 0 && row < m_model->rowCount() ? m_model->item(row)->text() : QString();
}

int SuggestionRows::positionAt(int row) const
{
    return row >= 0 && row < m_model->rowCount() ? m_model->item(row)->data(kPositionRole).toInt() : -1;
}

void SuggestionRows::show(const QList<int> &positions, const QStringList &names)
{
    // Rebuilding resets the model, which drops the highlight and starts the list afresh, so equal
    // lists skip it. Positions count in the comparison because two rows may share a name yet stand
    // for different entries.
    if (positions != this->positions() || names != this->names()) {
        m_model->clear();
        for (int i = 0; i < positions.size(); ++i) {
            auto *item = new QStandardItem(names.value(i));
            item->setData(positions[i], kPositionRole);
            item->setEditable(false);
            m_model->appendRow(item);
        }
    }
    // The typed text stressed in each name may have changed with the same rows.
    m_view->viewport()->update();
}

void SuggestionRows::clearHighlight() { m_view->setCurrentIndex(QModelIndex()); }

SuggestionRows::Key SuggestionRows::handleKey(const QKeyEvent *key)
{
    if (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up) {
        const int rows = m_model->rowCount();
        // No highlight counts as -1. With 3 rows, Down then gives 0, while Up gives -2, which
        // wraps to 2; Down from row 2 gives 3 and wraps to 0.
        const int current = m_view->currentIndex().isValid() ? m_view->currentIndex().row() : -1;
        int next = key->key() == Qt::Key_Down ? current + 1 : current - 1;
        if (next >= rows)
            next = 0;
        if (next < 0)
            next = rows - 1;
        m_view->setCurrentIndex(m_model->index(next, 0));
        return Key::moved;
    }
    return key->key() == Qt::Key_Escape ? Key::closes : Key::other;
}

bool SuggestionRows::leavesForGood(const QFocusEvent *event)
{
    // A click on a row takes no focus: the drop-down goes when the shopper goes elsewhere
    // in the window, not when another window comes up.
    return event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason;
}

bool SuggestionRows::takeFieldEvent(QLineEdit *field, QEvent *event, bool shown,
                                    const std::function<void()> &stopOffering, const std::function<void()> &hide)
{
    if (event->type() == QEvent::KeyPress && shown) {
        switch (handleKey(static_cast<QKeyEvent *>(event))) {
        case Key::moved:
            return true;
        case Key::closes:
            stopOffering();
            hide();
            return true;
        case Key::other:
            break;
        }
    }
    if (event->type() == QEvent::FocusOut && leavesForGood(static_cast<QFocusEvent *>(event))) {
        stopOffering();
        // Waits for the event loop because focus is still moving during FocusOut. The field may be
        // deleted meanwhile, hence the QPointer, and with `this` as context the call is dropped if
        // the rows go first.
        QTimer::singleShot(0, this, [field = QPointer<QLineEdit>(field), hide] {
            if (field && !field->hasFocus())
                hide();
        });
    }
    // False lets the field still handle the event itself, so typing and focus changes work as
    // usual.
    return false;
}
