/*
 * Checks the include rules of a source tree by reading its files, and checks the checker.
 * LayerCheck reads the tree once when it is built, keeping for each file the includes that name
 * other files of the tree; its two queries then work on what was read, one by following include
 * chains and directory cycles, the other by listing single includes between features. The tests
 * run it on the program's own sources, on a copy with one bad include added, and on small
 * temporary trees. A tree changed after a LayerCheck was built needs a new one.
 */
#include "source_files.h"
#include "test_env.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <functional>

namespace {

// The include rules of the source tree, checked on the files themselves.
//
// 1. Controllers, domain code (models, repositories, services), data/ and helper/ never
//    reach a screen, a widget or common/basewidget/, directly or through the headers
//    they include, except the interfaces made for them: routes by name and messages.
// 2. A feature's routes header (features/<f>/<f>_routes.h) obeys rule 1 too, so that
//    controllers may include it for a route's name and arguments.
// 3. common/ never reaches a feature.
// 4. A feature's screens and widgets never include another feature's screens: pages
//    open each other by route. Another feature's widgets (a product card on the home
//    page, a shop card in search) may be embedded; rule 5 keeps that one-way.
// 5. No directory under common/ or features/ includes itself back through others (an
//    include cycle such as a controller including a page that reads the controller).
//    This is why a feature's routes header sits at the feature's root and includes
//    nothing of it, while its registration lives with its screens.
// 6. A feature's module and scenes (features/<f>/<f>_module.cpp, <f>_scenes.cpp) wire
//    the program as src/ does: they may include any layer of any feature, nothing
//    includes them, and they take no part in rule 5.
// 7. A record (features/<f>/domain/models/) reads with what it is given: it never
//    reaches a controller, the registry (di_container.h) or the app context
//    (app_context.h: the state scope and the navigator key), directly or through the
//    headers it includes.
// 8. The core (core/: the session, the shop's configuration, money texts, the language
//    state) is below everything with a widget: it reaches no header of Qt's widgets,
//    nothing of features/ or common/, and neither the registry nor the app context.
// 9. helper/ and every record include no controller and no feature outside their own
//    (helper/ has none): a helper is handed what it needs, and a record reads with the
//    configuration passed in. The records still shared between features until they
//    have a home of their own (sharedRecords()) are the one exception.
// 10. Features meet through their routes headers: what two features share (records,
//    shared views) sits in common/. The includes of another feature's other files that
//     remain are listed in tests/cross_feature_includes.txt; a new one fails, and so does
//     a listed one that is gone, so the list only shrinks. Modules and scenes (rule 6)
//     are not counted.
// 11. Below the features nothing includes the program's registrations (di_container.h,
//     which fills the registry at start-up and so reaches every feature): code that
//     looks a service up includes the registry alone (service_locator.h). The core is
//     held to more by rule 8.
//
// Records in common/models/ are a lower layer like a feature's domain/.
class LayerCheck
{
public:
    // All reading happens here. violations() and crossFeatureIncludes() see the files as they were
    // at this moment, so the tests build a new LayerCheck after they plant an include.
    explicit LayerCheck(QString root) : m_root(std::move(root)) { load(); }

    QStringList violations() const
    {
        QStringList out;
        for (auto it = m_includes.cbegin(); it != m_includes.cend(); ++it) {
            const QString &file = it.key();
            // Two kinds of rule are mixed here. Those that use reachable() follow includes through
            // other headers; those that loop over it.value() look at the file's own include lines
            // only. Which one a rule uses decides whether a file is blamed for what its headers
            // do.
            if (isLowerLayer(file) || isRoutesHeader(file)) {
                for (const QStringList &chain : reachable(file, isUpper))
                    out << QStringLiteral("%1 reaches a view: %2").arg(file, chain.join(QStringLiteral(" -> ")));
            }
            if (isRecord(file)) {
                for (const QStringList &chain : reachable(file, isRunState))
                    out << QStringLiteral("%1 reaches a controller or the registry: %2")
                               .arg(file, chain.join(QStringLiteral(" -> ")));
            }
            if (isCore(file)) {
                for (const QStringList &chain : reachable(file, isAboveCore))
                    out << QStringLiteral("%1 reaches above the core: %2").arg(file, chain.join(QStringLiteral(" -> ")));
                // Unlike the chain above, this reads only the core file's own <...> includes.
                // Those of a header it includes are told under that header's name when it is a
                // core file too.
                for (const QString &header : m_systemIncludes.value(file))
                    if (isWidgetHeader(header))
                        out << QStringLiteral("%1 includes the widget header <%2>").arg(file, header);
            }
            if (file.startsWith(QLatin1String("helper/")) || isRecord(file)) {
                for (const QString &included : it.value()) {
                    const bool controller = hasSegment(included, QStringLiteral("controllers"));
                    // A record that reaches a controller is told by rule 7 already.
                    const bool wrong = isRecord(file) ? !controller && isFeatureOutside(included, file)
                                                      : controller || isFeatureOutside(included, file);
                    // The choice above on two cases: cart_model.cpp including splash_controller.h
                    // gives controller = true, so wrong is false and only rule 7 speaks;
                    // helper/price_converter.cpp including the same header falls under no rule 7,
                    // so it is told here.
                    if (wrong)
                        out << QStringLiteral("%1 includes a controller or another feature: %2").arg(file, included);
                }
            }
            if (file.startsWith(QLatin1String("common/"))) {
                for (const QStringList &chain : reachable(file, isFeature))
                    out << QStringLiteral("%1 reaches a feature: %2").arg(file, chain.join(QStringLiteral(" -> ")));
            }
            // Only a direct include counts. The core is left out because isAboveCore() already
            // names di_container.h, and one include would otherwise be told twice.
            if (isBelowFeatures(file) && !isCore(file) && it.value().contains(QStringLiteral("di_container.h")))
                out << QStringLiteral("%1 includes the program's registrations di_container.h").arg(file);
            // Looks the other way round: for a wiring file the whole map is searched for files
            // that include it, so the full scan is made once per wiring file.
            if (isWiring(file)) {
                for (const QString &including : m_includes.keys())
                    if (m_includes.value(including).contains(file))
                        out << QStringLiteral("%1 includes the wiring file %2").arg(including, file);
            }
            if (isFeatureView(file)) {
                for (const QString &included : it.value())
                    if (isFeatureScreen(included) && featureOf(included) != featureOf(file))
                        out << QStringLiteral("%1 includes another feature's screen %2").arg(file, included);
            }
        }
        out << directoryCycles();
        // QHash gives its keys in no fixed order. Sorting makes the report the same on each run,
        // which the tests that read found.first() depend on.
        out.sort();
        return out;
    }

    // Every include of another feature's file other than its routes header, as
    // "from -> to", from the features' files that are not wiring.
    QStringList crossFeatureIncludes() const
    {
        QStringList out;
        for (auto it = m_includes.cbegin(); it != m_includes.cend(); ++it) {
            const QString &file = it.key();
            // Files outside features/ are passed over: only what one feature takes from another is
            // counted. Wiring files are exempt on the including side.
            if (!isFeature(file) || isWiring(file))
                continue;
            for (const QString &included : it.value()) {
                if (isFeature(included) && featureOf(included) != featureOf(file) && !isRoutesHeader(included))
                    out << QStringLiteral("%1 -> %2").arg(file, included);
            }
        }
        out.sort();
        // An include line written twice in a file counts once, so the list can be compared with
        // the checked-in one as a set.
        out.removeDuplicates();
        return out;
    }

private:
    // Headers that sit under common/basewidget/ but count as no view. The search goes on through
    // them, so whatever they include is still checked for the files that use them.
    static const QSet<QString> &interfaces()
    {
        static const QSet<QString> allowed{
            QStringLiteral("common/basewidget/route_args.h"),
            QStringLiteral("common/basewidget/route_navigator.h"),
        };
        return allowed;
    }

    // Compares whole path parts: features/cart/controllers/cart_controller.h has the part
    // controllers, while a folder named old_controllers would not match.
    static bool hasSegment(const QString &path, const QString &segment)
    {
        return path.split(QLatin1Char('/')).contains(segment);
    }
    static bool isLowerLayer(const QString &file)
    {
        return hasSegment(file, QStringLiteral("controllers")) || hasSegment(file, QStringLiteral("domain"))
            || file.startsWith(QLatin1String("data/")) || file.startsWith(QLatin1String("helper/"))
            || file.startsWith(QLatin1String("common/models/"));
    }
    static bool isUpper(const QString &file)
    {
        // Has to come first, since both interfaces would match the common/basewidget/ prefix
        // below.
        if (interfaces().contains(file))
            return false;
        return hasSegment(file, QStringLiteral("screens")) || hasSegment(file, QStringLiteral("widgets"))
            || file.startsWith(QLatin1String("common/basewidget/"));
    }
    static bool isFeature(const QString &file) { return file.startsWith(QLatin1String("features/")); }
    static bool isCore(const QString &file) { return file.startsWith(QLatin1String("core/")); }
    // A file in a folder of its own outside features/ (common/, helper/, data/...); the
    // files at the top of the tree wire the program.
    static bool isBelowFeatures(const QString &file) { return !isFeature(file) && file.contains(QLatin1Char('/')); }
    // Wider than isUpper(): anything of features/ or common/ is above the core, the route
    // interfaces included. The helper/ and data/ folders are not named here, so the core may
    // include them, but the search follows them and tells what lies behind.
    static bool isAboveCore(const QString &file)
    {
        return isFeature(file) || file.startsWith(QLatin1String("common/")) || file == QLatin1String("app_context.h")
            || file == QLatin1String("di_container.h") || file == QLatin1String("service_locator.h")
            || hasSegment(file, QStringLiteral("screens"))
            || hasSegment(file, QStringLiteral("widgets"));
    }
    // A header of Qt's widgets, by the names its include folder holds (<QWidget>,
    // <QLabel>, <QtWidgets/QWidget>, <qwidget.h>...).
    static bool isWidgetHeader(const QString &header)
    {
        // Filled once, on the first call, from the include folder of the Qt that is installed, so
        // the names need no list kept by hand. If that folder cannot be read the set is empty, and
        // only the QtWidgets forms below still match.
        static const QSet<QString> names = [] {
            QSet<QString> found;
            const QDir dir(QLibraryInfo::path(QLibraryInfo::HeadersPath) + QStringLiteral("/QtWidgets"));
            for (const QString &name : dir.entryList(QDir::Files))
                found.insert(name);
            return found;
        }();
        return header.startsWith(QLatin1String("QtWidgets/")) || header == QLatin1String("QtWidgets")
            || names.contains(header);
    }
    // Records more than one feature reads today; they are to move to a home of their own.
    static const QSet<QString> &sharedRecords()
    {
        // Paths from the tree's root, spelt as in an include line, because the lookup compares the
        // text. An entry lets records of other features include that one file and nothing else of
        // its feature.
        static const QSet<QString> shared{
            QStringLiteral("features/product/domain/models/product.h"),
            QStringLiteral("features/product/domain/models/choice_options.h"),
            QStringLiteral("features/product/domain/models/clearance_sale.h"),
            QStringLiteral("features/product/domain/models/variation.h"),
            QStringLiteral("features/shop/domain/models/seller.h"),
            QStringLiteral("features/category/domain/models/category_model.h"),
            QStringLiteral("features/brand/domain/models/brand_model.h"),
            QStringLiteral("features/installment/domain/models/installment_preview.h"),
            QStringLiteral("features/product_details/domain/models/digital_variation.h"),
        };
        return shared;
    }
    // A file of a feature other than `from`'s (any feature, for a file outside features/).
    static bool isFeatureOutside(const QString &file, const QString &from)
    {
        // The feature names are compared only when both files are in features/. For from =
        // helper/price_converter.cpp the second half is false, so any feature's file counts as
        // outside.
        if (!isFeature(file) || (isFeature(from) && featureOf(file) == featureOf(from)))
            return false;
        // The exemption is for records alone: product.h is allowed from cart_model.cpp, but told
        // when helper/price_converter.cpp includes it.
        return !(isRecord(from) && sharedRecords().contains(file));
    }
    static bool isRecord(const QString &file)
    {
        // Parts are counted from 0: in features/cart/domain/models/cart_model.cpp, part 1 is cart
        // and parts 2 to 3 are domain/models. Files in folders below that match too, while
        // common/models/ does not.
        return isFeature(file) && file.section(QLatin1Char('/'), 2, 3) == QLatin1String("domain/models");
    }
    // service_locator.h needs a name of its own here: a record can include it without going
    // through di_container.h.
    static bool isRunState(const QString &file)
    {
        return file == QLatin1String("app_context.h") || file == QLatin1String("di_container.h")
            || file == QLatin1String("service_locator.h") || hasSegment(file, QStringLiteral("controllers"));
    }
    // Has a meaning only for paths under features/; for common/models/product.h it would give
    // models. The callers therefore ask isFeature(), or a test that includes it, first.
    static QString featureOf(const QString &file) { return file.section(QLatin1Char('/'), 1, 1); }
    static bool isFeatureView(const QString &file)
    {
        const QString layer = file.section(QLatin1Char('/'), 2, 2);
        return isFeature(file) && (layer == QLatin1String("screens") || layer == QLatin1String("widgets"));
    }
    static bool isFeatureScreen(const QString &file)
    {
        return isFeature(file) && file.section(QLatin1Char('/'), 2, 2) == QLatin1String("screens");
    }
    static bool isWiring(const QString &file)
    {
        // The \1 repeats what the first group matched, so the file must bear its feature's name:
        // features/splash/splash_module.cpp matches, features/splash/cart_module.cpp does not. A
        // header never matches, since the ending is .cpp.
        static const QRegularExpression pattern(QStringLiteral("^features/([^/]+)/\\1_(module|scenes)\\.cpp$"));
        return pattern.match(file).hasMatch();
    }
    static bool isRoutesHeader(const QString &file)
    {
        // Here the name before _routes.h is free, but the file must lie directly in the feature's
        // folder: one more slash and the pattern fails.
        static const QRegularExpression pattern(QStringLiteral("^features/[^/]+/[^/]+_routes\\.h$"));
        return pattern.match(file).hasMatch();
    }

    void load()
    {
        // MultilineOption lets ^ match at the start of each line; without it only an include that
        // comes before any other text in the file would be found. A line commented out with //
        // does not match, because only blanks may stand before the #.
        static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s+\"([^\"]+)\""),
                                                QRegularExpression::MultilineOption);
        static const QRegularExpression systemInclude(QStringLiteral("^\\s*#\\s*include\\s+<([^>]+)>"),
                                                      QRegularExpression::MultilineOption);
        const QDir root(m_root);
        forEachSourceFile(m_root, [this, &root](const QString &path, const QString &text) {
            QStringList includes;
            for (auto match = include.globalMatch(text); match.hasNext();) {
                // Includes are looked up from the tree's root, the way the planted ones are
                // written. A quoted name that exists only beside the including file is left out of
                // the map.
                const QString target = match.next().captured(1);
                // Only the tree's own files: generated and system headers are not ours.
                if (QFile::exists(root.filePath(target)))
                    includes << target;
            }
            // Keys take the same form as the targets in the lists, a path from the root. That is
            // what lets reachable() use a target as the next key.
            const QString file = root.relativeFilePath(path);
            m_includes.insert(file, includes);
            if (isCore(file)) {
                QStringList headers;
                for (auto match = systemInclude.globalMatch(text); match.hasNext();)
                    headers << match.next().captured(1);
                m_systemIncludes.insert(file, headers);
            }
        });
    }

    // Every file matching `wanted` that `from` reaches, with the include chain to it.
    QList<QStringList> reachable(const QString &from, const std::function<bool(const QString &)> &wanted) const
    {
        // A breadth-first search over whole chains. Taking from the front of the queue means that
        // the first chain to reach a file is a shortest one, and seen keeps it the only one, so
        // each file is told once.
        QList<QStringList> found;
        // Starting with from itself in seen ends include loops and keeps a file from being
        // reported as reached by itself.
        QSet<QString> seen{from};
        QList<QStringList> queue{{from}};
        while (!queue.isEmpty()) {
            const QStringList chain = queue.takeFirst();
            // value() gives an empty list for a path with no entry, so the chain simply ends
            // there.
            for (const QString &next : m_includes.value(chain.last())) {
                if (seen.contains(next))
                    continue;
                seen.insert(next);
                const QStringList longer = chain + QStringList{next};
                // A match is not followed further. From cart_model.cpp to di_container.h the
                // search stops, so service_locator.h behind it is not told as a second violation;
                // what lies behind a match is told only if another chain leads there.
                if (wanted(next))
                    found << longer;
                else
                    queue << longer;
            }
        }
        return found;
    }

    // Cycles between the directories of common/ and features/ (features/splash/controllers,
    // common/basewidget, ...), each told once with the directories in it.
    QStringList directoryCycles() const
    {
        // Edges from or to other folders are dropped, so a ring that closes only through helper/
        // or data/ is not counted as a cycle.
        auto counted = [](const QString &dir) {
            return dir.startsWith(QLatin1String("features/")) || dir.startsWith(QLatin1String("common/"));
        };
        QHash<QString, QSet<QString>> edges;
        for (auto it = m_includes.cbegin(); it != m_includes.cend(); ++it) {
            if (isWiring(it.key()))
                continue;
            // Files are merged into their folder, so two folders can form a cycle though no file
            // includes itself back: it is enough that one file of cart/controllers includes
            // splash/controllers and a different file there includes cart/controllers.
            const QString from = QFileInfo(it.key()).path();
            for (const QString &included : it.value()) {
                const QString to = QFileInfo(included).path();
                // Includes within one folder are no edge. The size test further down relies on
                // that: a group of one folder is no cycle.
                if (to != from && counted(from) && counted(to))
                    edges[from].insert(to);
            }
        }
        // Tarjan's strongly connected components.
        QHash<QString, int> index, low;
        QStringList stack;
        QSet<QString> onStack;
        QStringList cycles;
        int counter = 0;
        // A std::function, because the lambda calls itself by name. index is the order in which
        // folders are first seen, low the smallest index known to be reachable from a folder
        // through those still on the stack.
        std::function<void(const QString &)> visit = [&](const QString &v) {
            index[v] = low[v] = counter++;
            stack << v;
            onStack.insert(v);
            for (const QString &w : edges.value(v)) {
                if (!index.contains(w)) {
                    visit(w);
                    low[v] = std::min(low[v], low[w]);
                } else if (onStack.contains(w)) {
                    // w is on the stack, so it leads back into the group being built. A folder
                    // already popped belongs to a finished group and cannot reach v, so it is
                    // passed over.
                    low[v] = std::min(low[v], index[w]);
                }
            }
            // Something earlier is reachable from v, so v stays on the stack and is collected with
            // that folder's group.
            if (low[v] != index[v])
                return;
            QStringList component;
            QString w;
            // Everything above v on the stack belongs to its group. For cart/controllers (index 0)
            // and splash/controllers (index 1) including each other, splash gets low 0 from the
            // edge back and stays; back at cart low equals index, and both are popped as one
            // component.
            do {
                w = stack.takeLast();
                onStack.remove(w);
                component << w;
            } while (w != v);
            if (component.size() > 1) {
                // The order of popping depends on where the walk began; sorted names give a text
                // the tests can compare.
                component.sort();
                cycles << QStringLiteral("include cycle between directories: ") + component.join(QStringLiteral(", "));
            }
        };
        // Sorted, so that the walk starts the same way each run. Folders with no counted include
        // are absent from the keys, but they cannot lie on a cycle.
        QStringList nodes = edges.keys();
        nodes.sort();
        for (const QString &v : nodes)
            if (!index.contains(v))
                visit(v);
        return cycles;
    }

    QString m_root;
    QHash<QString, QStringList> m_includes;
    // The <...> includes of the core's files.
    QHash<QString, QStringList> m_systemIncludes;
};

// A small tree to plant includes in.
class Tree
{
public:
    // A QVERIFY that fails in this class returns from the constructor or method only. The failure
    // is recorded, but the calling test goes on.
    Tree() { QVERIFY(m_dir.isValid()); }
    // Creates the folders on the way and replaces a file that is there. The file is closed when
    // this returns, so a LayerCheck built next reads the full text.
    void write(const QString &path, const QString &text = {})
    {
        QDir().mkpath(QFileInfo(m_dir.filePath(path)).path());
        QFile file(m_dir.filePath(path));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
    }
    void include(const QString &path, const QString &target)
    {
        // Append creates a file that is not there, as long as its folder exists; the row with
        // app_root.cpp relies on it. The texts planted by write() end in a newline, so the new
        // include starts a line of its own, as the pattern in load() needs.
        QFile file(m_dir.filePath(path));
        QVERIFY(file.open(QIODevice::Append));
        file.write(QStringLiteral("#include \"%1\"\n").arg(target).toUtf8());
    }
    QString root() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

// Copies the program's source tree, so that a planted include meets the real files.
bool copyTree(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    const QDir source(from);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = QDir(to).filePath(source.relativeFilePath(path));
        // QFile::copy() does not overwrite, so a target that already exists makes the whole copy
        // fail. The first failure ends it and leaves what was copied so far.
        if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(path, target))
            return false;
    }
    return true;
}

QString programSources() { return TestEnv::sourceDir() + QStringLiteral("/src"); }

QString crossFeatureListPath() { return TestEnv::sourceDir() + QStringLiteral("/tests/cross_feature_includes.txt"); }

// The checked-in list: one "from -> to" a line; empty lines and lines starting with '#'
// are notes.
QStringList readCrossFeatureList(bool *ok)
{
    // ok tells a list that cannot be opened from one that is empty; an empty one is a good result,
    // meaning that no such include remains.
    QFile file(crossFeatureListPath());
    *ok = file.open(QIODevice::ReadOnly | QIODevice::Text);
    QStringList lines;
    if (!*ok)
        return lines;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        // Trimmed, so that spaces around an entry do not make it differ from the text
        // crossFeatureIncludes() builds; the arrow inside must match exactly.
        const QString entry = line.trimmed();
        if (!entry.isEmpty() && !entry.startsWith(QLatin1Char('#')))
            lines << entry;
    }
    return lines;
}

} // namespace

class LayersTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theProgramKeepsItsLayers()
    {
        const QStringList found = LayerCheck(programSources()).violations();
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    void theProgramAddsNoCrossFeatureInclude()
    {
        bool ok = false;
        const QStringList listed = readCrossFeatureList(&ok);
        QVERIFY2(ok, qPrintable(crossFeatureListPath()));
        const QStringList found = LayerCheck(programSources()).crossFeatureIncludes();
        const QSet<QString> known(listed.cbegin(), listed.cend());
        const QSet<QString> present(found.cbegin(), found.cend());
        QStringList added;
        for (const QString &include : found)
            if (!known.contains(include))
                added << include;
        // An entry whose include is gone fails as well. Left in the list it would let the same
        // include come back unnoticed.
        QStringList gone;
        for (const QString &include : listed)
            if (!present.contains(include))
                gone << include;
        // A test's failure message is cut at a kilobyte: each line is printed whole first.
        for (const QString &include : std::as_const(added))
            qWarning("added: %s", qPrintable(include));
        for (const QString &include : std::as_const(gone))
            qWarning("gone: %s", qPrintable(include));
        // Both lists have been printed by now. This check returns on failure, so without that the
        // gone ones would stay hidden until the added ones were dealt with.
        QVERIFY2(added.isEmpty(),
                 qPrintable(QStringLiteral("new includes of another feature's files (use its routes header, or move "
                                           "what both use to common/):\n")
                            + added.join(QLatin1Char('\n'))));
        QVERIFY2(gone.isEmpty(),
                 qPrintable(QStringLiteral("no longer present, strike them from tests/cross_feature_includes.txt:\n")
                            + gone.join(QLatin1Char('\n'))));
        qInfo("%lld includes of another feature's files other than its routes header remain",
              static_cast<long long>(found.size()));
    }

    void crossFeatureIncludesAreTheOnesCounted()
    {
        Tree tree;
        tree.write(QStringLiteral("common/models/product.h"));
        tree.write(QStringLiteral("features/cart/cart_routes.h"));
        tree.write(QStringLiteral("features/cart/controllers/cart_controller.h"));
        tree.write(QStringLiteral("features/cart/widgets/cart_card.h"));
        tree.write(QStringLiteral("features/splash/splash_routes.h"));
        // Of these four includes one counts: splash_routes.h is the feature's own, cart_routes.h a
        // routes header and product.h no feature's file, which leaves cart_card.h.
        tree.write(QStringLiteral("features/splash/screens/splash_screen.cpp"),
                   QStringLiteral("#include \"features/splash/splash_routes.h\"\n"
                                  "#include \"features/cart/cart_routes.h\"\n"
                                  "#include \"common/models/product.h\"\n"
                                  "#include \"features/cart/widgets/cart_card.h\"\n"));
        tree.write(QStringLiteral("features/splash/controllers/splash_controller.cpp"),
                   QStringLiteral("#include \"features/cart/controllers/cart_controller.h\"\n"));
        tree.write(QStringLiteral("features/splash/splash_module.cpp"),
                   QStringLiteral("#include \"features/cart/controllers/cart_controller.h\"\n"));
        tree.write(QStringLiteral("features/splash/splash_scenes.cpp"),
                   QStringLiteral("#include \"features/cart/widgets/cart_card.h\"\n"));
        // At the top of the tree, outside features/, so its include of a controller is not counted
        // either.
        tree.write(QStringLiteral("app_modules.cpp"),
                   QStringLiteral("#include \"features/cart/controllers/cart_controller.h\"\n"));
        const QStringList expected{
            QStringLiteral("features/splash/controllers/splash_controller.cpp -> features/cart/controllers/cart_controller.h"),
            QStringLiteral("features/splash/screens/splash_screen.cpp -> features/cart/widgets/cart_card.h"),
        };
        QCOMPARE(LayerCheck(tree.root()).crossFeatureIncludes(), expected);
    }

    void aRecordInCommonReachesNoView()
    {
        Tree tree;
        tree.write(QStringLiteral("common/basewidget/navigator.h"));
        tree.write(QStringLiteral("common/models/product.h"));
        // The tree has to be clean before the include is planted, or the single violation below
        // would prove nothing about it.
        QCOMPARE(LayerCheck(tree.root()).violations(), QStringList());
        tree.include(QStringLiteral("common/models/product.h"), QStringLiteral("common/basewidget/navigator.h"));
        const QStringList found = LayerCheck(tree.root()).violations();
        QCOMPARE(found.size(), 1);
        QVERIFY2(found.first().startsWith(QLatin1String("common/models/product.h reaches a view")),
                 qPrintable(found.first()));
    }

    void aPlantedUpwardIncludeInTheProgramIsCaught()
    {
        QTemporaryDir copy;
        QVERIFY(copyTree(programSources(), copy.path()));
        QVERIFY(LayerCheck(copy.path()).violations().isEmpty());

        QFile controller(copy.filePath(QStringLiteral("features/splash/controllers/splash_controller.cpp")));
        QVERIFY(controller.open(QIODevice::Append));
        controller.write("#include \"features/maintenance/screens/maintenance_screen.h\"\n");
        controller.close();
        const QStringList found = LayerCheck(copy.path()).violations();
        // Not exactly one here: in the real tree the include may also close a directory cycle.
        // Such a message begins with include, which sorts after features/, so the one looked for
        // still comes before it.
        QVERIFY(!found.isEmpty());
        QVERIFY2(found.first().startsWith(QLatin1String("features/splash/controllers/splash_controller.cpp reaches a view")),
                 qPrintable(found.join(QLatin1Char('\n'))));
    }

    void plantedIncludes_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("rule"); // the start of the violation, empty for none

        // Each row adds one include to the tree that plantedIncludes() builds, so what a row
        // proves depends on the includes already there. A row with a rule must cause exactly one
        // violation, one with an empty rule none.
        QTest::newRow("controller includes a screen")
            << "features/cart/controllers/cart_controller.cpp" << "features/cart/screens/cart_screen.h"
            << "features/cart/controllers/cart_controller.cpp reaches a view";
        QTest::newRow("service includes a widget")
            << "features/cart/domain/services/cart_service.cpp" << "features/cart/widgets/cart_card.h"
            << "features/cart/domain/services/cart_service.cpp reaches a view";
        QTest::newRow("helper includes the navigator")
            << "helper/network_info.cpp" << "common/basewidget/navigator.h" << "helper/network_info.cpp reaches a view";
        // The included header itself is no view. It includes navigator.h, so the chain runs
        // api_response.h, app_context.h, navigator.h.
        QTest::newRow("data includes a shared view through a header")
            << "data/model/api_response.h" << "app_context.h" << "data/model/api_response.h reaches a view";
        QTest::newRow("routes header includes its screen")
            << "features/cart/cart_routes.h" << "features/cart/screens/cart_screen.h"
            << "features/cart/cart_routes.h reaches a view";
        QTest::newRow("common includes a feature")
            << "common/basewidget/custom_button_widget.cpp" << "features/cart/controllers/cart_controller.h"
            << "common/basewidget/custom_button_widget.cpp reaches a feature";
        QTest::newRow("screen includes another feature's screen")
            << "features/splash/screens/splash_screen.cpp" << "features/cart/screens/cart_screen.h"
            << "features/splash/screens/splash_screen.cpp includes another feature's screen";
        QTest::newRow("widget includes another feature's screen")
            << "features/splash/widgets/splash_card.cpp" << "features/cart/screens/cart_screen.h"
            << "features/splash/widgets/splash_card.cpp includes another feature's screen";

        // The tree already has cart_controller.h including splash_controller.h; this row adds the
        // way back.
        QTest::newRow("two controllers include each other")
            << "features/splash/controllers/splash_controller.h" << "features/cart/controllers/cart_controller.h"
            << "include cycle between directories: features/cart/controllers, features/splash/controllers";

        QTest::newRow("controller uses the route interface")
            << "features/cart/controllers/cart_controller.cpp" << "common/basewidget/route_navigator.h" << "";
        QTest::newRow("controller uses the message sink")
            << "features/cart/controllers/cart_controller.cpp" << "helper/message_sink.h" << "";
        QTest::newRow("controller opens another feature's route")
            << "features/cart/controllers/cart_controller.cpp" << "features/splash/splash_routes.h" << "";
        QTest::newRow("screen includes a shared view")
            << "features/cart/screens/cart_screen.cpp" << "common/basewidget/navigator.h" << "";
        QTest::newRow("screen embeds another feature's widget")
            << "features/splash/screens/splash_screen.cpp" << "features/cart/widgets/cart_card.h" << "";
        // Closes a ring of three folders: cart/widgets to splash/widgets by the new include, then
        // splash/widgets to splash/screens and splash/screens to cart/widgets by those already
        // there.
        QTest::newRow("a widget embedding goes one way only")
            << "features/cart/widgets/cart_card.h" << "features/splash/widgets/splash_card.cpp"
            << "include cycle between directories";
        // The splash's screens include its routes header, at the feature's root.
        QTest::newRow("a module wires its screens")
            << "features/splash/splash_module.cpp" << "features/splash/screens/splash_screen.h" << "";
        QTest::newRow("a module reaches another feature's controller")
            << "features/splash/splash_module.cpp" << "features/cart/controllers/cart_controller.h" << "";
        QTest::newRow("scenes drive the screens")
            << "features/splash/splash_scenes.cpp" << "features/splash/screens/splash_screen.h" << "";
        // The name does not match its feature, so the include is an edge from features/splash to
        // features/splash/screens, and splash_screen.cpp already leads back through
        // splash_routes.h.
        QTest::newRow("a module of a name not the feature's is no wiring")
            << "features/splash/cart_module.cpp" << "features/splash/screens/splash_screen.h"
            << "include cycle between directories: features/splash, features/splash/screens";
        QTest::newRow("nothing includes a module")
            << "features/cart/screens/cart_screen.cpp" << "features/splash/splash_module.cpp"
            << "features/cart/screens/cart_screen.cpp includes the wiring file features/splash/splash_module.cpp";
        QTest::newRow("screen reads another feature's controller")
            << "features/cart/screens/cart_screen.cpp" << "features/splash/controllers/splash_controller.h" << "";

        QTest::newRow("record includes a controller")
            << "features/cart/domain/models/cart_model.cpp" << "features/splash/controllers/splash_controller.h"
            << "features/cart/domain/models/cart_model.cpp reaches a controller or the registry";
        // cart_controller.h itself includes a second controller, yet one violation is expected,
        // since the search stops at the first.
        QTest::newRow("record includes its own feature's controller")
            << "features/cart/domain/models/cart_model.cpp" << "features/cart/controllers/cart_controller.h"
            << "features/cart/domain/models/cart_model.cpp reaches a controller or the registry";
        QTest::newRow("record includes the registry")
            << "features/cart/domain/models/cart_model.cpp" << "di_container.h"
            << "features/cart/domain/models/cart_model.cpp reaches a controller or the registry";
        QTest::newRow("record includes the registry's lookup")
            << "features/cart/domain/models/cart_model.cpp" << "service_locator.h"
            << "features/cart/domain/models/cart_model.cpp reaches a controller or the registry";
        QTest::newRow("record reads with a record still shared between features")
            << "features/cart/domain/models/cart_model.cpp" << "features/product/domain/models/product.h" << "";
        QTest::newRow("record reads with the core's configuration")
            << "features/cart/domain/models/cart_model.cpp" << "core/config/config_model.h" << "";
        QTest::newRow("record includes another feature's record")
            << "features/cart/domain/models/cart_model.cpp" << "features/splash/domain/models/faq.h"
            << "features/cart/domain/models/cart_model.cpp includes a controller or another feature";
        QTest::newRow("record includes its own feature's service")
            << "features/cart/domain/models/cart_model.h" << "features/cart/domain/services/cart_service.cpp" << "";
        // product.h is on the shared list, but that list speaks for records only.
        QTest::newRow("helper includes a feature's record")
            << "helper/price_converter.cpp" << "features/product/domain/models/product.h"
            << "helper/price_converter.cpp includes a controller or another feature";
        QTest::newRow("helper includes a controller")
            << "helper/price_converter.cpp" << "features/cart/controllers/cart_controller.h"
            << "helper/price_converter.cpp includes a controller or another feature";

        QTest::newRow("core includes a feature's controller")
            << "core/session/session.cpp" << "features/cart/controllers/cart_controller.h"
            << "core/session/session.cpp reaches above the core";
        QTest::newRow("core includes a shared view")
            << "core/session/session.cpp" << "common/basewidget/navigator.h"
            << "core/session/session.cpp reaches above the core";
        QTest::newRow("core includes the app context")
            << "core/money/price_converter.cpp" << "app_context.h"
            << "core/money/price_converter.cpp reaches above the core";
        QTest::newRow("core includes the registry")
            << "core/money/price_converter.cpp" << "di_container.h"
            << "core/money/price_converter.cpp reaches above the core";
        QTest::newRow("core includes the registry's lookup")
            << "core/money/price_converter.cpp" << "service_locator.h"
            << "core/money/price_converter.cpp reaches above the core";
        // network_info.cpp includes route_navigator.h, which lower layers may use. For the core it
        // is a file of common/ like any other, so the chain counts.
        QTest::newRow("core reaches a shared view through a helper")
            << "core/money/price_converter.cpp" << "helper/network_info.cpp"
            << "core/money/price_converter.cpp reaches above the core";
        QTest::newRow("core includes a helper")
            << "core/money/price_converter.cpp" << "helper/price_converter.h" << "";
        QTest::newRow("core includes its own")
            << "core/money/price_converter.cpp" << "core/config/config_model.h" << "";
        // Rule 11 covers files outside features/ only, so a controller may include the
        // registrations.
        QTest::newRow("controller reaches the registry")
            << "features/cart/controllers/cart_controller.cpp" << "di_container.h" << "";
        QTest::newRow("controller looks a service up")
            << "features/cart/controllers/cart_controller.cpp" << "service_locator.h" << "";
        QTest::newRow("shared view looks a service up")
            << "common/basewidget/custom_button_widget.cpp" << "service_locator.h" << "";
        QTest::newRow("shared view includes the program's registrations")
            << "common/basewidget/custom_button_widget.cpp" << "di_container.h"
            << "common/basewidget/custom_button_widget.cpp includes the program's registrations di_container.h";
        QTest::newRow("helper includes the program's registrations")
            << "helper/price_converter.cpp" << "di_container.h"
            << "helper/price_converter.cpp includes the program's registrations di_container.h";
        // app_root.cpp has no folder in its path, so isBelowFeatures() is false. The file is not
        // in the tree before; planting the include creates it.
        QTest::newRow("the program's root includes its registrations")
            << "app_root.cpp" << "di_container.h" << "";
    }

    void aWidgetHeaderInTheCoreIsCaught_data()
    {
        QTest::addColumn<QString>("header");
        QTest::addColumn<bool>("caught");
        QTest::newRow("QWidget") << "QWidget" << true;
        QTest::newRow("QLabel") << "QLabel" << true;
        QTest::newRow("by module") << "QtWidgets/QApplication" << true;
        QTest::newRow("the whole module") << "QtWidgets" << true;
        QTest::newRow("QObject") << "QObject" << false;
        QTest::newRow("QPainter") << "QPainter" << false;
        QTest::newRow("the standard library") << "memory" << false;
    }

    void aWidgetHeaderInTheCoreIsCaught()
    {
        QFETCH(QString, header);
        QFETCH(bool, caught);
        Tree tree;
        tree.write(QStringLiteral("core/config/shop_configuration.cpp"),
                   QStringLiteral("#include <%1>\n").arg(header));
        // The same include elsewhere is no business of the core's rule.
        tree.write(QStringLiteral("features/cart/screens/cart_screen.cpp"),
                   QStringLiteral("#include <%1>\n").arg(header));
        const QStringList found = LayerCheck(tree.root()).violations();
        if (!caught) {
            QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
            return;
        }
        // The whole list is compared, which also shows that the screen with the same include
        // brought no message.
        QCOMPARE(found, QStringList{QStringLiteral("core/config/shop_configuration.cpp includes the widget header <%1>")
                                        .arg(header)});
    }

    void plantedIncludes()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, rule);
        Tree tree;
        // The base tree: small files under the names the rows use, with just enough includes for
        // the chains and rings to form. The file a row adds to may be new if its folder is there,
        // but the file it includes has to exist, since load() drops targets it cannot find.
        tree.write(QStringLiteral("app_context.h"), QStringLiteral("#include \"common/basewidget/navigator.h\"\n"));
        tree.write(QStringLiteral("common/basewidget/navigator.h"),
                   QStringLiteral("#include \"common/basewidget/route_navigator.h\"\n"
                                  "#include \"helper/message_sink.h\"\n"));
        tree.write(QStringLiteral("common/basewidget/route_navigator.h"),
                   QStringLiteral("#include \"common/basewidget/route_args.h\"\n"));
        tree.write(QStringLiteral("common/basewidget/route_args.h"));
        tree.write(QStringLiteral("helper/message_sink.h"));
        tree.write(QStringLiteral("common/basewidget/custom_button_widget.cpp"));
        tree.write(QStringLiteral("helper/network_info.cpp"),
                   QStringLiteral("#include \"common/basewidget/route_navigator.h\"\n"));
        tree.write(QStringLiteral("helper/price_converter.cpp"));
        tree.write(QStringLiteral("data/model/api_response.h"));
        tree.write(QStringLiteral("features/cart/cart_routes.h"));
        tree.write(QStringLiteral("features/cart/screens/cart_screen.h"));
        tree.write(QStringLiteral("features/cart/screens/cart_screen.cpp"),
                   QStringLiteral("#include \"features/cart/screens/cart_screen.h\"\n"));
        tree.write(QStringLiteral("features/splash/splash_module.cpp"),
                   QStringLiteral("#include \"features/splash/splash_routes.h\"\n"));
        tree.write(QStringLiteral("features/splash/splash_scenes.cpp"));
        tree.write(QStringLiteral("features/splash/cart_module.cpp"));
        tree.write(QStringLiteral("features/cart/widgets/cart_card.h"));
        tree.write(QStringLiteral("features/cart/controllers/cart_controller.h"),
                   QStringLiteral("#include \"helper/price_converter.h\"\n"
                                  "#include \"features/splash/controllers/splash_controller.h\"\n"));
        tree.write(QStringLiteral("helper/price_converter.h"));
        tree.write(QStringLiteral("features/cart/controllers/cart_controller.cpp"),
                   QStringLiteral("#include \"features/cart/controllers/cart_controller.h\"\n"));
        tree.write(QStringLiteral("features/cart/domain/services/cart_service.cpp"));
        tree.write(QStringLiteral("features/cart/domain/models/cart_model.h"),
                   QStringLiteral("#include \"core/config/config_model.h\"\n"));
        tree.write(QStringLiteral("features/cart/domain/models/cart_model.cpp"),
                   QStringLiteral("#include \"features/cart/domain/models/cart_model.h\"\n"));
        tree.write(QStringLiteral("core/config/config_model.h"));
        tree.write(QStringLiteral("core/session/session.cpp"), QStringLiteral("#include <QObject>\n"));
        tree.write(QStringLiteral("core/money/price_converter.cpp"),
                   QStringLiteral("#include \"core/config/config_model.h\"\n#include <QString>\n"));
        tree.write(QStringLiteral("features/splash/domain/models/faq.h"));
        tree.write(QStringLiteral("features/product/domain/models/product.h"));
        tree.write(QStringLiteral("di_container.h"), QStringLiteral("#include \"service_locator.h\"\n"));
        tree.write(QStringLiteral("service_locator.h"));
        tree.write(QStringLiteral("features/splash/splash_routes.h"));
        tree.write(QStringLiteral("features/splash/controllers/splash_controller.h"));
        tree.write(QStringLiteral("features/splash/screens/splash_screen.cpp"),
                   QStringLiteral("#include \"features/splash/splash_routes.h\"\n"));
        tree.write(QStringLiteral("features/splash/widgets/splash_card.cpp"),
                   QStringLiteral("#include \"features/splash/screens/splash_screen.h\"\n"));
        tree.write(QStringLiteral("features/splash/screens/splash_screen.h"),
                   QStringLiteral("#include \"features/cart/widgets/cart_card.h\"\n"));
        // With a clean start, whatever is found later comes from the planted include. A new file
        // or include above has to keep this true.
        QCOMPARE(LayerCheck(tree.root()).violations(), QStringList());

        tree.include(from, to);
        const QStringList found = LayerCheck(tree.root()).violations();
        if (rule.isEmpty()) {
            QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
            return;
        }
        // Exactly one: a row whose include broke two rules would fail here, so its files have to
        // be picked to touch one rule.
        QCOMPARE(found.size(), 1);
        QVERIFY2(found.first().startsWith(rule), qPrintable(found.first()));
    }
};

// The class is declared in a .cpp file with Q_OBJECT, so its moc output has to be included after
// it; without that the program would not link.
QORVEL_TEST_MAIN(LayersTest)
#include "tst_layers.moc"
