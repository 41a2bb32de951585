#pragma once
#include <QMutex>
#include <QObject>
#include <QString>

// A part of the program built as a module of its own: a large library that a start never
// maps (the dynamic loader's work before main() grows with every linked library), loaded
// on first use and kept loaded for the run. Modules lie beside the program; tests run from
// a folder below it and find them one folder up.
class ProgramModule final
{
public:
    // fileName: the module's file, such as "qorvel-web-view.so".
    explicit ProgramModule(QString fileName);
    ProgramModule(const ProgramModule &) = delete;
    ProgramModule &operator=(const ProgramModule &) = delete;

    // Looks for the module at path instead (tests); empty: the default place. No effect
    // once the module is loaded; otherwise the next use tries again.
    void setPath(const QString &path);
    // The module's root object, loading it on the first call; null when it cannot be
    // loaded (said once in the log, with the reason).
    QObject *instance();
    // The module's root object as interface T, or null.
    template<class T>
    T *as()
    {
        return qobject_cast<T *>(instance());
    }
    // Why instance() is null ("" while it is not, or before the first try).
    QString errorString() const;
    // Why as<T>() is null: "" when it is not, else the load's error or that the module
    // offers no `what`.
    template<class T>
    QString reasonWithout(const QString &what)
    {
        if (as<T>())
            return QString();
        return instance() ? QStringLiteral("the module offers no %1").arg(what) : errorString();
    }

    // Where a module of that file name is looked for by default.
    static QString defaultPath(const QString &fileName);

private:
    const QString m_fileName;
    mutable QMutex m_mutex;
    QString m_path;
    QString m_reason;
    QObject *m_instance = nullptr;
    bool m_tried = false;
};
