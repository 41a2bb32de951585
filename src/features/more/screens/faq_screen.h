#pragma once
#include "features/more/more_routes.h"
#include "features/more/widgets/custom_expansion_tile.h"

#include <QList>
#include <QWidget>

class CustomAppBar;
class FaqExpansionTileWidget;
class QScrollArea;

// The shop's questions and answers, one numbered card each that opens and closes by
// itself; an empty list shows the empty-state view.
class FaqScreen final : public QWidget
{
    Q_OBJECT
public:
    explicit FaqScreen(const FaqArgs &args, QWidget *parent = nullptr);

    const QList<FaqExpansionTileWidget *> &tiles() const { return m_tiles; }
    // The empty-state view while there are no questions; null otherwise.
    QWidget *emptyView() const { return m_empty; }
    QScrollArea *list() const { return m_list; }

private:
    void redraw();

    std::shared_ptr<ExpansionStorage> m_storage = std::make_shared<ExpansionStorage>();
    CustomAppBar *m_appBar;
    QScrollArea *m_list = nullptr;
    QWidget *m_empty = nullptr;
    QList<FaqExpansionTileWidget *> m_tiles;
};
