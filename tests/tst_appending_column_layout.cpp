// The column that places only what changed at its end: after every kind of change a
// long list meets (cards added, shown, hidden, taken out, grown, the column narrowed),
// each card stands exactly where a plain QVBoxLayout puts it, and the passes that only
// added cards at the end placed just those.
#include "common/basewidget/appending_column_layout.h"

#include <QApplication>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A card that asks for a height of its own.
class Card final : public QWidget
{
public:
    explicit Card(int height, QWidget *parent = nullptr) : QWidget(parent), m_height(height) {}
    QSize sizeHint() const override { return {120, m_height}; }
    // Never squeezed below its height, as a card of the order list is not.
    QSize minimumSizeHint() const override { return sizeHint(); }
    void grow(int height)
    {
        m_height = height;
        updateGeometry();
    }

private:
    int m_height;
};

// A column in a scroll area that gives it its preferred height, as the order list has it.
struct Column
{
    QScrollArea area;
    QWidget *box = new QWidget;
    QVBoxLayout *layout;
    QList<Card *> cards;

    explicit Column(QVBoxLayout *columnLayout) : layout(columnLayout)
    {
        box->setLayout(layout);
        layout->setContentsMargins(12, 8, 12, 8);
        layout->setSpacing(10);
        area.setWidgetResizable(true);
        area.setWidget(box);
        area.resize(400, 600);
        area.show();
    }

    void add(int height, bool shown = true)
    {
        auto *card = new Card(height, box);
        card->setVisible(shown);
        layout->addWidget(card);
        cards << card;
    }
    void removeAt(int i)
    {
        layout->removeWidget(cards[i]);
        delete cards.takeAt(i);
    }
    void settle()
    {
        layout->activate();
        QApplication::processEvents();
        layout->activate();
    }
};

} // namespace

class AppendingColumnLayoutTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void placesEveryCardAsAPlainColumnDoes()
    {
        auto *appending = new AppendingColumnLayout;
        Column mine(appending);
        Column plain(new QVBoxLayout);
        // The same change to both columns; after a first difference the rest is skipped.
        const auto both = [&](const std::function<void(Column &)> &change) {
            if (QTest::currentTestFailed())
                return;
            change(mine);
            change(plain);
            mine.settle();
            plain.settle();
            QCOMPARE(mine.box->height(), plain.box->height());
            for (int i = 0; i < plain.cards.size(); ++i) {
                QCOMPARE(mine.cards[i]->isVisible(), plain.cards[i]->isVisible());
                if (plain.cards[i]->isVisible())
                    QCOMPARE(mine.cards[i]->geometry(), plain.cards[i]->geometry());
            }
        };

        // A first page, then pages joining at the end, some cards shown a turn later.
        both([](Column &c) { for (int i = 0; i < 10; ++i) c.add(60 + i % 3 * 7); });
        const int before = appending->partialPasses();
        both([](Column &c) { for (int i = 0; i < 10; ++i) c.add(70, i == 0); });
        for (int i = 11; i < 20; ++i)
            both([i](Column &c) { c.cards[i]->show(); });
        QVERIFY2(appending->partialPasses() > before, "cards joining at the end laid out the whole column");

        // Changes above the end: a card hidden, shown again, grown, taken out.
        both([](Column &c) { c.cards[3]->hide(); });
        both([](Column &c) { c.cards[3]->show(); });
        both([](Column &c) { c.cards[5]->grow(140); });
        both([](Column &c) { c.removeAt(2); });
        // The last card grown, and a new one after it.
        both([](Column &c) { c.cards.last()->grow(90); });
        both([](Column &c) { c.add(50); });
        // A narrower column, then a wider one.
        both([](Column &c) { c.area.resize(300, 600); });
        both([](Column &c) { c.area.resize(500, 600); });
        both([](Column &c) { c.add(55); });
        // Emptied and filled anew.
        both([](Column &c) {
            while (!c.cards.isEmpty())
                c.removeAt(0);
        });
        both([](Column &c) { for (int i = 0; i < 4; ++i) c.add(40); });
    }
};

QTEST_MAIN(AppendingColumnLayoutTest)
#include "tst_appending_column_layout.moc"
