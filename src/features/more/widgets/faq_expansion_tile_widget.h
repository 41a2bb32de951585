#pragma once
#include "features/more/widgets/custom_expansion_tile.h"

#include <QWidget>

class QLabel;
class ShopConfiguration;

// One question of the shop's FAQ: its number, the question, and the answer that opens
// under it.
class FaqExpansionTileWidget final : public QWidget
{
    Q_OBJECT
public:
    FaqExpansionTileWidget(int index, ShopConfiguration *splash, std::shared_ptr<ExpansionStorage> storage,
                           QWidget *parent = nullptr);

    // "01".."09", then "10", "11", ...
    static QString numberText(int index);

    int index() const { return m_index; }
    bool isExpanded() const { return m_expanded; }
    CustomExpansionTile *tile() const { return m_tile; }
    QLabel *numberLabel() const { return m_number; }
    QLabel *questionLabel() const { return m_question; }
    // The answer's view; null while the card is closed and at rest.
    QLabel *answerLabel() const;

private:
    void redrawTrailing();

    int m_index;
    ShopConfiguration *m_splash;
    bool m_expanded = false;
    QLabel *m_number;
    QLabel *m_question;
    QWidget *m_trailing;
    CustomExpansionTile *m_tile;
};
