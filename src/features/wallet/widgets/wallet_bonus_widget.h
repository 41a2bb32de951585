#pragma once
#include "features/wallet/domain/models/wallet_bonus_model.h"

#include <QPointer>
#include <QWidget>

class CarouselWidget;
class ElidedLabel;
class QLabel;
class QLayout;
class QStackedWidget;
class WalletBonusListShimmer;
class WalletController;

// One add-fund offer: its title, how long it lasts, what it gives and its description,
// with the bonus picture at its end.
class WalletBonusCard final : public QWidget
{
    Q_OBJECT
public:
    explicit WalletBonusCard(const BonusList &offer, QWidget *parent = nullptr);

    // The offer's sentence: "add_fund_to_wallet" and the least top-up, "and", "enjoy",
    // then the bonus (money when fixed, else a percentage) and "bonus".
    static QString offerSentence(const BonusList &offer);
    // "valid_till" and the end date; empty without an end.
    static QString validity(const BonusList &offer);

    QLabel *titleLabel() const { return m_title; }
    QLabel *validityLabel() const { return m_validity; }
    QLabel *sentenceLabel() const { return m_sentence; }
    ElidedLabel *descriptionLabel() const { return m_description; }

    // The height the card needs at `width` to show all its texts, its picture a third of
    // the width at the most.
    int heightNeededAt(int width) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void restyle();

    QLabel *m_picture = nullptr;
    QLayout *m_texts = nullptr;
    QLabel *m_title;
    QLabel *m_validity;
    QLabel *m_sentence;
    ElidedLabel *m_description;
};

// The dots under the offers: the current one wide in the primary colour.
class BonusDots final : public QWidget
{
    Q_OBJECT
public:
    explicit BonusDots(QWidget *parent = nullptr);
    void setDots(int count, int current);
    int count() const { return m_count; }
    int current() const { return m_current; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_count = 0;
    int m_current = 0;
};

// The shop's add-fund offers: a placeholder until they first load, nothing when there
// are none (its page hides it), else a carousel of offer cards turning by itself every 4 seconds with the
// dots under it.
class WalletBonusWidget final : public QWidget
{
    Q_OBJECT
public:
    enum class State { loading, none, offers };
    // The widest a card gets: on a desktop page the cards stand side by side.
    static constexpr int kMaxCardWidth = 480;

    explicit WalletBonusWidget(QPointer<WalletController> wallet, QWidget *parent = nullptr);

    State state() const;
    CarouselWidget *carousel() const { return m_carousel; }
    BonusDots *dots() const { return m_dots; }
    WalletBonusListShimmer *shimmer() const { return m_shimmer; }

    void redraw();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // As high as the Part's proportion asks (half the card's width), or as the longest
    // offer's texts need at that width, whichever is more.
    void fitCarousel();

    QPointer<WalletController> m_wallet;
    // The card width the offers' texts were measured at, and what they needed there;
    // measured again when the offers, the width or the currency shown change.
    int m_measuredWidth = 0;
    int m_neededHeight = 0;
    QStackedWidget *m_states;
    WalletBonusListShimmer *m_shimmer;
    CarouselWidget *m_carousel;
    BonusDots *m_dots;
};
