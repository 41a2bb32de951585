#pragma once
#include <QWidget>
#include <functional>

class ElidedLabel;
class QPainter;
class QHBoxLayout;
class QToolButton;

struct CustomAppBarParams
{
    QString title{};
    bool isBackButtonExist = true;
    // None: the back button closes the current page.
    std::function<void()> onBackPressed{};
    // Shows `reset` as the only action at the end.
    bool showResetIcon = false;
    QWidget *reset = nullptr;
};

// The standard app bar of a page: 50 high, the card colour, a back chevron at the
// start and the title centred on one line.
class CustomAppBar : public QWidget
{
    Q_OBJECT
public:
    using Params = CustomAppBarParams;
    static constexpr int kHeight = 50;

    explicit CustomAppBar(const Params &params = {}, QWidget *parent = nullptr);

    void setTitle(const QString &title);
    QString title() const;
    QToolButton *backButton() const { return m_back; }
    ElidedLabel *titleLabel() const { return m_title; }
    QWidget *resetWidget() const { return m_params.showResetIcon ? m_params.reset : nullptr; }

    // What the back button does: the caller's operation, else closing the page.
    void goBack();
    // Sizes both ends again after the end widget's content changed (its width follows
    // its text).
    void refreshSides() { balanceSides(); }

    QSize sizeHint() const override;

    // The bar's face, for app bars of a page's own: the card colour with a slight
    // shadow along its bottom edge.
    static void paintBar(QPainter &painter, const QWidget *bar);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyStyle();
    void balanceSides();

    Params m_params;
    QToolButton *m_back;
    ElidedLabel *m_title;
    QWidget *m_leading;
    QWidget *m_trailing;
};
