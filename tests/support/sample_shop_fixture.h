#pragma once
#include "features/dashboard/dashboard_routes.h"

#include "fake_backend.h"
#include "sample_modules.h"
#include "sample_shop.h"
#include "test_window.h"

#include <QList>
#include <QPair>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

#include <initializer_list>
#include <memory>

// The sample shop as the end-to-end suites meet it: its server on 127.0.0.1 serving
// the data folder and the modules a suite names, its accounts in a state file of this
// run (unless the options name one), the program's settings pointed at it, the
// registry started, and a window as the program's root on the dashboard.
//
//   SampleShopFixture m_sample{{registerCatalogueLists, registerCategories}};
//
//   void initTestCase() { QVERIFY2(m_sample.start(SampleShopFixture::english()), qPrintable(m_sample.error())); }
//   void init()
//   {
//       QVERIFY(m_sample.openWindow(QSize(400, 800)));
//       QVERIFY(m_sample.openDashboard(DashBoardArgs{true}));
//   }
//   void cleanup() { m_sample.closeWindow(); }
class SampleShopFixture
{
public:
    using Module = void (*)(FakeBackend &, SampleShop &);
    using Settings = QList<QPair<QString, QString>>;

    // The server with `modules` registered in that order (handlers a suite adds later
    // come after them; the data folder answers what no handler takes).
    explicit SampleShopFixture(std::initializer_list<Module> modules, SampleShop::Options options = {});
    ~SampleShopFixture();

    // The sample shop's data folder.
    static QString dataDir();
    // The program's language and country as a shopper in English has them ("en", "US").
    static Settings english();

    FakeBackend &backend() { return m_backend; }
    const FakeBackend &backend() const { return m_backend; }
    SampleShop &shop() { return m_shop; }
    QString baseUrl() const { return m_backend.baseUrl(); }

    // The shop's configuration answered with the home layout that `*theme` names when it
    // is asked (a suite switches layouts between its cases).
    void serveActiveTheme(const QString *theme);

    // Listens (false when it cannot), points the program's settings at the shop with
    // `settings` besides, and starts the registry as the program does; what failed is
    // in error().
    bool start(const Settings &settings = {});
    // The steps of start() one by one, for suites that start the program per case.
    bool listen();
    void pointProgram(const Settings &settings = {}) const;
    bool startProgram();
    const QString &error() const { return m_error; }

    // A window of `size` as the program's root, shown, with the shop's configuration
    // read (false when it could not be). The pages in it are drawn as in a run that
    // started at that width: the font column is chosen afresh from it (a tablet's texts
    // are larger), and the program's look (fonts, style sheet) is applied with it.
    bool openWindow(QSize size);
    // The dashboard as the only page of the window.
    bool openDashboard(DashBoardArgs args = {});
    // The window gone and the root forgotten.
    void closeWindow();

    TestWindow *window() const { return m_window.get(); }
    Navigator *navigator() const { return m_window ? m_window->navigator : nullptr; }
    template<typename Page>
    Page *top() const
    {
        return navigator() ? qobject_cast<Page *>(navigator()->topPage()) : nullptr;
    }

private:
    static SampleShop::Options withStateFile(SampleShop::Options options, const QTemporaryDir &dir);

    QTemporaryDir m_state;
    FakeBackend m_backend;
    SampleShop m_shop;
    std::unique_ptr<TestWindow> m_window;
    QString m_error;
};
