#include "setup/SecretStore.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDirIterator>
#include <QFile>
#include <QLocalServer>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <optional>
#include <vector>

using namespace volantix;
using namespace std::chrono_literals;

namespace {

using Attributes = QMap<QString, QString>;

const char* const kChildVariable = "VOLANTIX_SECRETSTORE_CHILD";

// A service name of its own for every case, so cases never see each other's entries and never
// touch the program's own ones.
QString freshService() {
    return QStringLiteral("VolantixTest-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

bool sessionBusPresent() {
    return qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS");
}

// Sets or clears environment variables for one scope and puts the old values back after it, also
// when a check returns early.
class EnvironmentGuard {
public:
    ~EnvironmentGuard() {
        for (auto it = m_saved.crbegin(); it != m_saved.crend(); ++it) {
            if (it->second)
                qputenv(it->first.constData(), *it->second);
            else
                qunsetenv(it->first.constData());
        }
    }
    void set(const char* name, const QByteArray& value) {
        remember(name);
        qputenv(name, value);
    }

private:
    void remember(const char* name) {
        m_saved.emplace_back(QByteArray(name), qEnvironmentVariableIsSet(name)
                                                   ? std::optional(qgetenv(name))
                                                   : std::nullopt);
    }
    std::vector<std::pair<QByteArray, std::optional<QByteArray>>> m_saved;
};

// Files under dir whose bytes contain needle.
QStringList filesContaining(const QString& dir, const QByteArray& needle) {
    QStringList found;
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(needle))
            found << file.fileName();
    }
    return found;
}

// Looks into the Secret Service directly, past QtKeychain, to see what really is in the store.
// QtKeychain files an entry under the attributes server=<service> and user=<key>.
class SecretService {
public:
    static QList<QDBusObjectPath> items(const QString& service, const QString& key) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.secrets"), QStringLiteral("/org/freedesktop/secrets"),
            QStringLiteral("org.freedesktop.Secret.Service"), QStringLiteral("SearchItems"));
        call << QVariant::fromValue(
            Attributes{{QStringLiteral("server"), service}, {QStringLiteral("user"), key}});
        const QDBusMessage reply = QDBusConnection::sessionBus().call(call);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 2) {
            qWarning("SearchItems failed: %s", qPrintable(reply.errorMessage()));
            return {};
        }
        // Unlocked items first, then locked ones.
        return qdbus_cast<QList<QDBusObjectPath>>(reply.arguments().at(0)) +
               qdbus_cast<QList<QDBusObjectPath>>(reply.arguments().at(1));
    }

    // The stored bytes of the only item under service and key; nothing when there is not exactly
    // one.
    static std::optional<QByteArray> secret(const QString& service, const QString& key) {
        const QList<QDBusObjectPath> found = items(service, key);
        if (found.size() != 1)
            return std::nullopt;
        QDBusMessage open = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.secrets"), QStringLiteral("/org/freedesktop/secrets"),
            QStringLiteral("org.freedesktop.Secret.Service"), QStringLiteral("OpenSession"));
        open << QStringLiteral("plain") << QVariant::fromValue(QDBusVariant(QString()));
        const QDBusMessage opened = QDBusConnection::sessionBus().call(open);
        if (opened.type() != QDBusMessage::ReplyMessage || opened.arguments().size() != 2)
            return std::nullopt;
        const auto session = opened.arguments().at(1).value<QDBusObjectPath>();

        QDBusMessage get = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.secrets"), found.front().path(),
            QStringLiteral("org.freedesktop.Secret.Item"), QStringLiteral("GetSecret"));
        get << QVariant::fromValue(session);
        const QDBusMessage got = QDBusConnection::sessionBus().call(get);
        std::optional<QByteArray> value;
        if (got.type() == QDBusMessage::ReplyMessage && got.arguments().size() == 1) {
            const auto secret = got.arguments().at(0).value<QDBusArgument>();
            QDBusObjectPath secretSession;
            QByteArray parameters;
            QByteArray bytes;
            QString contentType;
            secret.beginStructure();
            secret >> secretSession >> parameters >> bytes >> contentType;
            secret.endStructure();
            value = bytes;
        }
        QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.secrets"), session.path(),
            QStringLiteral("org.freedesktop.Secret.Session"), QStringLiteral("Close")));
        return value;
    }
};

} // namespace

// Cases that need the real credential store skip themselves without a session bus; the fallback
// cases run everywhere. `make test` runs this under scripts/with-keyring, which provides a
// throw-away Secret Service.
#define REQUIRE_SECRET_SERVICE()                                                                   \
    do {                                                                                           \
        if (!sessionBusPresent())                                                                  \
            QSKIP("needs the real credential store: DBUS_SESSION_BUS_ADDRESS is unset, run under " \
                  "scripts/with-keyring");                                                         \
    } while (false)

class TestSecretStore : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    // Must stay first: libsecret keeps the first session bus connection it opens for the life of
    // the process, so a bus address set later would not be used.
    void unreachableStoreKeepsSecretsInMemory();
    void silentBusIsGivenUpAfterTimeout();

    void writeThenReadFromTheStore_data();
    void writeThenReadFromTheStore();
    void overwriteReplacesTheEntry();
    void removeDeletesTheEntry();
    void unknownKeyGivesNothing();
    void servicesAreKeptApart();
    void defaultServiceIsTheProgramName();

private:
    // Entries the current case put into the real store; cleanup() removes them.
    std::vector<std::pair<QString, QString>> m_written;
    bool m_isChild = false;
};

void TestSecretStore::initTestCase() {
    qDBusRegisterMetaType<Attributes>();
    m_isChild = qEnvironmentVariableIsSet(kChildVariable);
}

void TestSecretStore::cleanup() {
    for (const auto& [service, key] : m_written)
        SecretStore(service).remove(key);
    m_written.clear();
}

void TestSecretStore::unreachableStoreKeepsSecretsInMemory() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString service = freshService();
    const QString secret =
        QStringLiteral("Tränen-Pässe-Ωmega-%1").arg(QUuid::createUuid().toString());
    const QString key = QString::fromLatin1(SecretStore::kSmtpPassword);
    {
        EnvironmentGuard env;
        // A bus socket that does not exist, and a home of its own so that any file written
        // instead of the store shows up below.
        env.set("DBUS_SESSION_BUS_ADDRESS",
                "unix:path=" + QFile::encodeName(dir.filePath(QStringLiteral("no-such-bus"))));
        env.set("HOME", QFile::encodeName(dir.path()));
        env.set("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral("config"))));
        env.set("XDG_DATA_HOME", QFile::encodeName(dir.filePath(QStringLiteral("data"))));

        SecretStore store(service);
        QVERIFY(store.write(key, secret));
        QVERIFY2(!store.available(), "the store was reached although the session bus address "
                                     "names a socket that does not exist");
        QVERIFY(!store.lastError().isEmpty());
        QVERIFY2(!store.lastError().contains(secret), qPrintable(store.lastError()));
        QCOMPARE(store.read(key), std::optional(secret));

        // Another store of the same service sees the same memory, one of another service does
        // not; an unknown key gives nothing.
        SecretStore again(service);
        QVERIFY(!again.available());
        QCOMPARE(again.read(key), std::optional(secret));
        QCOMPARE(again.read(QStringLiteral("no/such/key")), std::nullopt);
        QCOMPARE(SecretStore(freshService()).read(key), std::nullopt);

        QVERIFY(store.write(key, QStringLiteral("second")));
        QCOMPARE(again.read(key), std::optional(QStringLiteral("second")));
        QVERIFY(again.remove(key));
        QCOMPARE(store.read(key), std::nullopt);
        QVERIFY(!store.lastError().contains(secret));
    }
    QCOMPARE(filesContaining(dir.path(), secret.toUtf8()), QStringList());
    QCOMPARE(filesContaining(dir.path(), secret.toUtf8().toBase64()), QStringList());
}

// A bus that accepts the connection and never answers must cost one time-out, not a frozen
// program. The job that hangs would hold up every later QtKeychain job in the process, so this
// runs in a child process of its own.
void TestSecretStore::silentBusIsGivenUpAfterTimeout() {
    if (!m_isChild) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kChildVariable), QStringLiteral("1"));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("silentBusIsGivenUpAfterTimeout")});
        QVERIFY2(child.waitForFinished(120'000), "the child process did not end");
        const QByteArray output = child.readAll();
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                 output.constData());
        return;
    }

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QLocalServer silent; // takes the connection and never says a word
    const QString socket = dir.filePath(QStringLiteral("bus"));
    QVERIFY2(silent.listen(socket), qPrintable(silent.errorString()));
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + QFile::encodeName(socket));

    const QString secret = QStringLiteral("tok-%1").arg(QUuid::createUuid().toString());
    SecretStore store(freshService());
    store.setTimeout(300ms);
    QVERIFY(store.write(QString::fromLatin1(SecretStore::kDcsToken), secret));
    QVERIFY(!store.available());
    QVERIFY(!store.lastError().isEmpty());
    QVERIFY2(!store.lastError().contains(secret), qPrintable(store.lastError()));
    QCOMPARE(store.read(QString::fromLatin1(SecretStore::kDcsToken)), std::optional(secret));
}

void TestSecretStore::writeThenReadFromTheStore_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("secret");
    QTest::newRow("token") << QString::fromLatin1(SecretStore::kDcsToken)
                           << QStringLiteral("9C41E07A2B5D8F3316AE0C72D94B1F68");
    QTest::newRow("non-ASCII") << QString::fromLatin1(SecretStore::kSmtpPassword)
                               << QStringLiteral("Contraseña-Ärger-Пароль-密码-🔑");
    QTest::newRow("spaces, quotes, line break")
        << QString::fromLatin1(SecretStore::kAircraftDbPassword)
        << QStringLiteral(" a \"b\" 'c' \\d\n%1 ");
}

void TestSecretStore::writeThenReadFromTheStore() {
    REQUIRE_SECRET_SERVICE();
    QFETCH(QString, key);
    QFETCH(QString, secret);
    const QString service = freshService();
    SecretStore store(service);
    m_written.emplace_back(service, key);

    QVERIFY2(store.write(key, secret), qPrintable(store.lastError()));
    QVERIFY2(store.available(), qPrintable(store.lastError()));
    QCOMPARE(store.lastError(), QString());
    QCOMPARE(SecretStore(service).read(key), std::optional(secret));
    // The Secret Service itself holds the text, in UTF-8, as other keyring tools show it.
    QCOMPARE(SecretService::secret(service, key), std::optional(secret.toUtf8()));
}

void TestSecretStore::overwriteReplacesTheEntry() {
    REQUIRE_SECRET_SERVICE();
    const QString service = freshService();
    const QString key = QString::fromLatin1(SecretStore::kSmtpPassword);
    SecretStore store(service);
    m_written.emplace_back(service, key);

    QVERIFY2(store.write(key, QStringLiteral("first")), qPrintable(store.lastError()));
    QVERIFY2(store.write(key, QStringLiteral("zweites Passwort")), qPrintable(store.lastError()));
    QCOMPARE(store.read(key), std::optional(QStringLiteral("zweites Passwort")));
    QCOMPARE(SecretService::items(service, key).size(), 1);
}

void TestSecretStore::removeDeletesTheEntry() {
    REQUIRE_SECRET_SERVICE();
    const QString service = freshService();
    const QString key = QString::fromLatin1(SecretStore::kAircraftDbPassword);
    SecretStore store(service);
    m_written.emplace_back(service, key);

    QVERIFY2(store.write(key, QStringLiteral("to be removed")), qPrintable(store.lastError()));
    QCOMPARE(SecretService::items(service, key).size(), 1);
    QVERIFY2(store.remove(key), qPrintable(store.lastError()));
    QCOMPARE(store.lastError(), QString());
    QCOMPARE(SecretService::items(service, key).size(), 0);
    QCOMPARE(store.read(key), std::nullopt);
    QVERIFY(store.available());
    // Removing what is not there is not an error.
    QVERIFY2(store.remove(key), qPrintable(store.lastError()));
}

void TestSecretStore::unknownKeyGivesNothing() {
    REQUIRE_SECRET_SERVICE();
    SecretStore store(freshService());
    QCOMPARE(store.read(QString::fromLatin1(SecretStore::kDcsToken)), std::nullopt);
    QVERIFY2(store.available(), qPrintable(store.lastError()));
    QCOMPARE(store.lastError(), QString());
}

void TestSecretStore::servicesAreKeptApart() {
    REQUIRE_SECRET_SERVICE();
    const QString key = QString::fromLatin1(SecretStore::kDcsToken);
    const QString serviceA = freshService();
    const QString serviceB = freshService();
    SecretStore a(serviceA);
    SecretStore b(serviceB);
    m_written.emplace_back(serviceA, key);
    m_written.emplace_back(serviceB, key);

    QVERIFY2(a.write(key, QStringLiteral("token A")), qPrintable(a.lastError()));
    QCOMPARE(b.read(key), std::nullopt);
    QVERIFY2(b.write(key, QStringLiteral("token B")), qPrintable(b.lastError()));
    QCOMPARE(a.read(key), std::optional(QStringLiteral("token A")));
    QCOMPARE(b.read(key), std::optional(QStringLiteral("token B")));
}

// Entries already stored by users are found under this name; changing it loses them.
void TestSecretStore::defaultServiceIsTheProgramName() {
    QCOMPARE(SecretStore().service(), QStringLiteral("Volantix"));
}

QTEST_GUILESS_MAIN(TestSecretStore)
#include "tst_secretstore.moc"
