/*
 * Wipes the user data, then makes the folder and backend; settingsPath needs startBackend called
 * first, since that creates m_dir.
 */
#include "controller_fixture.h"

#include "test_env.h"

bool ControllerFixture::startBackend()
{
    TestEnv::wipeUserData();
    m_dir = std::make_unique<QTemporaryDir>();
    m_backend = std::make_unique<FakeBackend>();
    return m_dir->isValid() && m_backend->start();
}

QString ControllerFixture::settingsPath() const { return m_dir->filePath(QStringLiteral("settings.ini")); }
