#pragma once
#include <QLoggingCategory>
#include <QString>

// The program's own diagnostic lines, by area. They keep the form a developer reads
// ("API client failure: FormatException"); a release run prints them only when asked
// (see ProgramLogging).
Q_DECLARE_LOGGING_CATEGORY(qorvelApi)     // "qorvel.api": failed requests no screen explains
Q_DECLARE_LOGGING_CATEGORY(qorvelStartup) // "qorvel.startup": start-up steps given up on
Q_DECLARE_LOGGING_CATEGORY(qorvelAccount) // "qorvel.account": sign-in and phone-number diagnostics
Q_DECLARE_LOGGING_CATEGORY(qorvelSecrets) // "qorvel.secrets": where the secrets are kept

// What a run prints to its terminal. A release run prints only what the user must act
// on: the diagnostic lines above and Qt's plain debug lines stay quiet unless the run
// was started with --verbose. QT_LOGGING_RULES (and QT_LOGGING_CONF) still win over
// these rules, as Qt applies them last, so any category can be turned on from outside.
namespace ProgramLogging {

// Whether the command line asks for everything (looked for before the application's
// own parser runs, so that the first lines are already filtered).
bool verboseRequested(int argc, char **argv);
// The filter rules of a run: none for a verbose run or a debug build.
QString rules(bool verbose);
// The web engine's command line flags (QTWEBENGINE_CHROMIUM_FLAGS) of a run, given the
// ones the user set: a quiet run adds the engine's log level for fatal lines only.
QByteArray webEngineFlags(const QByteArray &given, bool verbose);
// Installs rules(verboseRequested(argc, argv)) and the web engine's flags.
void configure(int argc, char **argv);

} // namespace ProgramLogging
