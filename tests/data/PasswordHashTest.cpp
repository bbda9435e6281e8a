/*
 * Checks PasswordHash against fixed values, a separate PBKDF2 calculation and malformed text. A
 * stored password is either a "$pbkdf2-sha256$count$salt$key" value or older plain text; isHash
 * tells them apart and check takes both. When plain text matches, check also returns a hash to
 * replace it, and the tests pass that hash back to check to see that it matches and asks for no
 * further upgrade. Apart from the test of the default form, hashes are made with a low iteration
 * count to keep the run short.
 */
#include "common/TestRunner.h"

#include "data/PasswordHash.h"

#include <QMessageAuthenticationCode>
#include <QRegularExpression>
#include <QTest>

using mandrol::PasswordHash;

class PasswordHashTest : public QObject
{
    Q_OBJECT

    static constexpr int FewIterations = 1000;

    // PBKDF2-HMAC-SHA256, one 32-byte block, written out from RFC 8018 with Qt's HMAC.
    static QByteArray pbkdf2Sha256(const QByteArray& password, const QByteArray& salt,
                                   int iterations)
    {
        // In PBKDF2 the password is the HMAC key in every round, and only the message changes.
        auto hmac = [&](const QByteArray& message) {
            return QMessageAuthenticationCode::hash(message, password, QCryptographicHash::Sha256);
        };
        // The first round takes the salt followed by block number 1 as four big-endian bytes. The
        // length 4 must be given, because the literal starts with a zero byte and would otherwise
        // be taken as empty.
        QByteArray block = hmac(salt + QByteArray("\x00\x00\x00\x01", 4));
        QByteArray key = block;
        // The first round is already done above, so counting starts at 1: 1000 iterations mean 999
        // turns here, and a count of 1 means none.
        for (int i = 1; i < iterations; ++i) {
            block = hmac(block);
            for (int b = 0; b < key.size(); ++b)
                key[b] = char(key[b] ^ block[b]);
        }
        return key;
    }

private slots:
    // Stored values computed with another implementation; the first is RFC 7914's PBKDF2 vector.
    void knownValuesMatch_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("stored");
        QTest::newRow("rfc 7914")
            << "passwd"
            << "$pbkdf2-sha256$1$c2FsdA$VawEblbjCJ/sFpHCJUS2BflBhSFt3gRl5oudV8INrLw";
        QTest::newRow("80000 iterations")
            << "Password"
            << "$pbkdf2-sha256$80000$TmFDbA$TdzY9guYviGDDO5e8icB+WQaRBjQTAQUrv8Ih2s0q1Y";
        // The password has letters outside ASCII, and the euro sign is not in Latin-1 either, so
        // the row matches only if the UTF-8 bytes are hashed.
        QTest::newRow("danish letters, utf-8") << "Rødgrød med fløde€"
                                               << "$pbkdf2-sha256$1000$AAECAwQFBgcICQoLDA0ODw$"
                                                  "laxjgD72Wy1h2Iuwhor5NmBAouz9cG1C+ycY0FLfAq4";
    }

    void knownValuesMatch()
    {
        QFETCH(QString, password);
        QFETCH(QString, stored);
        QVERIFY(PasswordHash::isHash(stored));
        const auto result = PasswordHash::check(password, stored);
        QVERIFY(result.matches);
        // The stored counts 1, 1000 and 80000 are below the default of 600000, yet no upgrade is
        // offered: check works with the count in the stored value, and a low count alone does not
        // replace a hash.
        QVERIFY(!result.upgradedHash);
        // Each password in the rows has lower-case letters, so the upper-case form really is a
        // different password.
        QVERIFY(!PasswordHash::check(password.toUpper(), stored).matches);
        QVERIFY(!PasswordHash::check(password + u'x', stored).matches);
    }

    void defaultHashHasTheStoredForm()
    {
        const QString stored = PasswordHash::hash("hemmelig");
        static const QRegularExpression form(
            R"(^\$pbkdf2-sha256\$600000\$[A-Za-z0-9+/]{22}\$[A-Za-z0-9+/]{43}$)");
        QVERIFY2(form.match(stored).hasMatch(), qPrintable(stored));
        // Base64 without padding turns the 16-byte salt into 22 characters and the 32-byte key
        // into 43. With 15 for "$pbkdf2-sha256$", 7 for "600000$" and 1 for the last separator,
        // that makes 88.
        QCOMPARE(stored.size(), 88);
        QVERIFY(PasswordHash::check("hemmelig", stored).matches);
    }

    void hashAgreesWithIndependentPbkdf2()
    {
        const QString password = "Æble-grød 42";
        // The text starts with a dollar sign, so the first part is empty: the scheme is part 1,
        // the count 2, the salt 3 and the key 4.
        const QStringList parts = PasswordHash::hash(password, FewIterations).split(u'$');
        QCOMPARE(parts.size(), 5);
        QCOMPARE(parts[2], QString::number(FewIterations));
        const QByteArray salt = QByteArray::fromBase64(parts[3].toLatin1());
        QCOMPARE(salt.size(), 16);
        const QByteArray key = pbkdf2Sha256(password.toUtf8(), salt, FewIterations);
        QCOMPARE(parts[4], QString::fromLatin1(key.toBase64(QByteArray::OmitTrailingEquals)));
    }

    // With the same password and count, the two values can differ only through their salts. Both
    // still match, because check takes the salt from the stored value.
    void twoHashesOfOnePasswordDiffer()
    {
        const QString first = PasswordHash::hash("sommer", FewIterations);
        const QString second = PasswordHash::hash("sommer", FewIterations);
        QVERIFY(first != second);
        QVERIFY(PasswordHash::check("sommer", first).matches);
        QVERIFY(PasswordHash::check("sommer", second).matches);
    }

    void legacyValues_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("matches");
        QTest::newRow("same text") << "Hemmelig1"
                                   << "Hemmelig1" << true;
        QTest::newRow("one letter in other case") << "Hemmelig1"
                                                  << "hemmelig1" << false;
        QTest::newRow("trailing space") << "Hemmelig1"
                                        << "Hemmelig1 " << false;
        QTest::newRow("prefix of stored") << "Hemmelig1"
                                          << "Hemmelig" << false;
        QTest::newRow("danish letters") << "RØDGRØD"
                                        << "RØDGRØD" << true;
        // An empty stored value lets nobody in, not even with an empty password typed, although
        // the two texts are equal.
        QTest::newRow("empty stored, empty typed") << ""
                                                   << "" << false;
        // The scheme name is matched with its case, so this is plain text that happens to look
        // like a hash, and it matches itself.
        QTest::newRow("scheme in other case is legacy text") << "$PBKDF2-SHA256$1$c2FsdA$x"
                                                             << "$PBKDF2-SHA256$1$c2FsdA$x" << true;
    }

    void legacyValues()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, matches);
        QVERIFY(!PasswordHash::isHash(stored));
        const auto result = PasswordHash::check(typed, stored, FewIterations);
        QCOMPARE(result.matches, matches);
        // A new hash is offered exactly when the typed text matched, so a wrong password cannot
        // replace the stored one.
        QCOMPARE(result.upgradedHash.has_value(), matches);
        if (matches) {
            QVERIFY(PasswordHash::isHash(*result.upgradedHash));
            const auto next = PasswordHash::check(typed, *result.upgradedHash);
            QVERIFY(next.matches);
            QVERIFY(!next.upgradedHash);
        }
    }

    // The hash really is made from the empty password, so its key would agree. The refusal has to
    // come from a rule of its own.
    void emptyPasswordNeverMatches()
    {
        QVERIFY(!PasswordHash::check("", PasswordHash::hash("", FewIterations)).matches);
    }

    // Salt and key are those of the valid RFC row, and the test types that row's password. What is
    // wrong is thus the part named by the row, and a check that overlooked it could come out as a
    // match.
    void malformedHashesNeverMatch_data()
    {
        const QString salt = "c2FsdA";
        const QString key = "VawEblbjCJ/sFpHCJUS2BflBhSFt3gRl5oudV8INrLw";
        QTest::addColumn<QString>("stored");
        QTest::newRow("count 0") << "$pbkdf2-sha256$0$" + salt + '$' + key;
        // One above the highest count allowed. The work grows with the count, so without a limit
        // the stored text would decide how long a check runs.
        QTest::newRow("count above ten million") << "$pbkdf2-sha256$10000001$" + salt + '$' + key;
        QTest::newRow("huge count") << "$pbkdf2-sha256$99999999999999$" + salt + '$' + key;
        QTest::newRow("negative count") << "$pbkdf2-sha256$-1$" + salt + '$' + key;
        // With the plus sign accepted this would be count 1, the right one for this key, and the
        // password would match.
        QTest::newRow("signed count") << "$pbkdf2-sha256$+1$" + salt + '$' + key;
        QTest::newRow("count not a number") << "$pbkdf2-sha256$ab$" + salt + '$' + key;
        QTest::newRow("no salt") << "$pbkdf2-sha256$1$$" + key;
        QTest::newRow("salt not base64") << "$pbkdf2-sha256$1$c2F*dA$" + key;
        // These are the first 16 characters of the right key, so comparing only as many bytes as
        // are stored would accept it.
        QTest::newRow("short key") << "$pbkdf2-sha256$1$" + salt + "$VawEblbjCJ/sFpHC";
        QTest::newRow("missing key") << "$pbkdf2-sha256$1$" + salt;
        QTest::newRow("extra part") << "$pbkdf2-sha256$1$" + salt + '$' + key + "$x";
        QTest::newRow("scheme only") << "$pbkdf2-sha256$";
    }

    void malformedHashesNeverMatch()
    {
        QFETCH(QString, stored);
        // The prefix alone makes a value a hash, even when the rest is broken. Otherwise it would
        // fall back to being compared as plain text.
        QVERIFY(PasswordHash::isHash(stored));
        const auto result = PasswordHash::check("passwd", stored);
        QVERIFY(!result.matches);
        QVERIFY(!result.upgradedHash);
        // A stored hash is never compared as text.
        QVERIFY(!PasswordHash::check(stored, stored).matches);
    }
};

MANDROL_TEST(PasswordHashTest)
#include "PasswordHashTest.moc"
