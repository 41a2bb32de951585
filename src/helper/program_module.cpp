/*
 * Loads one plugin on demand and remembers how that went. The first instance() call stores either
 * the root object or the loader's error, and later calls return the stored result until setPath()
 * allows another try. One mutex guards the path, the result and the reason.
 */
#include "helper/program_module.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QMutexLocker>
#include <QPluginLoader>

ProgramModule::ProgramModule(QString fileName) : m_fileName(std::move(fileName)) {}

QString ProgramModule::defaultPath(const QString &fileName)
{
    const QDir here(QCoreApplication::applicationDirPath());
    if (QFileInfo::exists(here.filePath(fileName)))
        return here.filePath(fileName);
    // Tests run from a folder below the program's.
    return QDir(here.filePath(QStringLiteral(".."))).absoluteFilePath(fileName);
}

void ProgramModule::setPath(const QString &path)
{
    const QMutexLocker lock(&m_mutex);
    if (m_instance)
        return;
    m_path = path;
    m_tried = false;
    m_reason.clear();
}

QObject *ProgramModule::instance()
{
    const QMutexLocker lock(&m_mutex);
    if (m_tried)
        return m_instance;
    // Set before the load, so that a failure counts as a try and is logged once, not on every
    // call.
    m_tried = true;
    // Never unloaded: what the module made (engines, singletons, widgets) lives on.
    QPluginLoader loader(m_path.isEmpty() ? defaultPath(m_fileName) : m_path);
    // The loader's destructor does not unload the library, so this pointer stays good after the
    // local is gone.
    m_instance = loader.instance();
    if (m_instance) {
        m_reason.clear();
    } else {
        m_reason = loader.errorString();
        qDebug().noquote() << "Module" << m_fileName << "not loaded:" << m_reason;
    }
    return m_instance;
}

QString ProgramModule::errorString() const
{
    const QMutexLocker lock(&m_mutex);
    return m_reason;
}
