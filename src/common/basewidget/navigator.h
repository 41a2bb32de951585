#pragma once
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class QStackedLayout;
class ToastHost;

// A page that wants the back key before the navigator pops it.
class BackHandler
{
public:
    virtual ~BackHandler() = default;
    // True when the page consumed the back request.
    virtual bool handleBack() = 0;
};

// How a page enters. `product` is the 1 s route of the product cards that draws no
// transition: the page shows at once and the route settles after a second.
enum class Transition { none, product };

// The one navigation layer of the program: a stack of pages on the root window,
// with modal bottom sheets, dialogs, toasts and snack bars over it.
class Navigator : public QWidget
{
    Q_OBJECT
public:
    explicit Navigator(QWidget *parent = nullptr);
    ~Navigator() override;

    void push(QWidget *page, const QString &routeName = {}, Transition transition = Transition::none);
    void pushReplacement(QWidget *page, const QString &routeName = {}, Transition transition = Transition::none);
    // Opens the page as the only one: every page below is removed.
    void pushAndRemoveUntil(QWidget *page, const QString &routeName = {}, Transition transition = Transition::none);
    bool pop();
    bool canPop() const;
    // Pops until the first page is on top.
    void popUntilFirst();

    int depth() const { return int(m_pages.size()); }
    QWidget *topPage() const;
    QString topRouteName() const;
    QList<QWidget *> pages() const;
    static QString routeNameOf(const QWidget *page);

    // Overlays. Each returns the overlay's frame; closing it deletes the content.
    // A dismissible overlay closes on a click outside it and on the back key.
    QWidget *showBottomSheet(QWidget *content, bool fullHeight = false, bool dismissible = true);
    QWidget *showDialog(QWidget *content, bool barrierDismissible = true);
    // A dialog that cannot be closed by a click outside and turns in with a rotation.
    QWidget *showAnimatedDialog(QWidget *content, bool dismissible = true);
    bool hasOverlay() const;
    // Closes the overlay that holds `content` (or the top overlay when null).
    void closeOverlay(QWidget *content = nullptr);

    void showToast(const QString &message, bool isError, int durationMs = 3000);
    ToastHost *toastHost() const { return m_toastHost; }

    // The back request: the top overlay, then the top page, then a pop.
    bool handleBack();

Q_SIGNALS:
    void topChanged();
    void overlaysChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Overlay;
    void setTop(QWidget *page);
    void layoutOverlays();
    void removeOverlay(Overlay *overlay);

    QStackedLayout *m_stack;
    std::vector<QPointer<QWidget>> m_pages;
    std::vector<std::unique_ptr<Overlay>> m_overlays;
    ToastHost *m_toastHost;
};
