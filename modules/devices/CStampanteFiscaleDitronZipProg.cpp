// The Ditron driver: programming (VAT, departments, articles, promotions), the sales read-back,
// the daily closure and the register's reports.
#include "dblib/CEANCode.h"
#include "dblib/CODBCRecordset.h"
#include "platform/CCp1252.h"
#include "devices/CDeviceLink.h"
#include "devices/CSceltaRapportoChiusura.h"
#include "devices/CStampanteFiscaleDitronZip.h"
#include "platform/CClock.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"
#include "data/warehouse/CDomainArticoloMagazzino.h"
#include "data/warehouse/CDomainPromozione.h"
#include "warehouse/CPromozioneCompletaSet.h"
#include <QDir>
#include <QFile>
#include <QTemporaryFile>

namespace {

const char* const kErrProg = "Errore durante la programmazione del misuratore fiscale";
const char* const kErrVendite = "Errore durante la ricezione delle vendite.";

// Ids are plain long here, and long has a different width on different platforms, so the value is
// widened to qlonglong before it is bound as a query parameter.
QVariant idParam(long id) {
    return QVariant::fromValue(qlonglong(id));
}

// A NULL column counts as zero. Anything else is read from its trimmed text with 127 as the number
// of decimals, so the callers do the rounding themselves, to 2 decimals for prices and rates.
Decimal ditronProgField(CODBCRecordset& set, const char* name) {
    CDBField& f = set.Field(name);
    return f.IsNull() ? Decimal(0) : Decimal(f.AsString().trimmed(), 127);
}

// NULL and the empty string come out alike, so callers test only isEmpty().
QString text(CODBCRecordset& set, const char* name) {
    CDBField& f = set.Field(name);
    return f.IsNull() ? QString() : f.AsString();
}

// "123456" with 3 implied decimals is "123.456".
QString impliedDecimals(const QString& digits, int decimals) {
    QString t = digits.trimmed();
    // Zeros are added until one digit is left before the point. With 2 decimals "5" becomes "005"
    // and then "0.05", "1250" needs no padding and gives "12.50", and an empty field gives "0.00".
    if (t.size() <= decimals)
        t = QString(decimals - t.size() + 1, QLatin1Char('0')) + t;
    return t.left(t.size() - decimals) + QLatin1Char('.') + t.right(decimals);
}

} // namespace

// Codes of 13 digits lose their last digit, the check digit, and shorter ones are brought to 12
// characters: "12345670" becomes "000001234567", and "2123456" becomes "212345600000". A
// 7-character code that does not start with 2, or one of 14 or more, is returned as it is;
// SendArticoli and SendPromozioni then pass the result through StrSpan with 12. Both must use this
// same form, because the offer record finds its article by it. ReadBack undoes the "2" case and
// restores the check digit.
QString CStampanteFiscaleDitronZip::NormalizzaCodice(const QString& ean) {
    const int n = int(ean.size());
    if (n == 7)
        return ean.startsWith(QLatin1Char('2')) ? ean + QStringLiteral("00000") : ean;
    if (n == 8)
        return QStringLiteral("00000") + ean.left(7);
    if (n == 13)
        return ean.left(12);
    if (n >= 14)
        return ean;
    // Only lengths up to 6 and from 9 to 12 get here, so the count of zeros is never negative; a
    // 12-character code gets none.
    return QString(12 - n, QLatin1Char('0')) + ean;
}

bool CStampanteFiscaleDitronZip::StartProgrammazioneOffLine() {
    if (!IsValid())
        return false;
    return SendChecked(QStringLiteral("PROG NOPRINT"), kErrProg);
}

// CHIAVE REG is sent even when FINEPROG fails, so that the register is still asked to go back to
// its sales position. It has its own reply string, which keeps the FINEPROG reply intact for the
// error report. The outcome of CHIAVE REG itself does not change the result.
bool CStampanteFiscaleDitronZip::EndProgrammazioneOffLine() {
    if (!IsValid())
        return false;
    QString reply, replyReg;
    const bool ok = Send(QStringLiteral("FINEPROG"), reply) == 0;
    Send(QStringLiteral("CHIAVE REG"), replyReg);
    if (!ok)
        RiportaErrore(kErrProg, QStringLiteral("FINEPROG"), reply);
    return ok;
}

bool CStampanteFiscaleDitronZip::ProgRecord(long record, const QString& command, bool send) {
    // With send false the record counts as done and nothing is logged, so the loop in
    // RunProgrammazione goes on as if it had been accepted.
    if (!send)
        return true;
    QString reply;
    const long code = Send(command, reply);
    // The line is logged before the code is tested, so a refused record shows up in the log
    // together with the register's code and reply.
    Log(QStringLiteral("%1) %2 - %3 - %4").arg(record).arg(command).arg(code).arg(reply));
    if (code != 0) {
        RiportaErrore(kErrProg, command, reply);
        return false;
    }
    return true;
}

// A programming bracket over the records `build` makes from the database (read before the
// bracket opens): a database error, a refused record or the user's stop still ends it.
bool CStampanteFiscaleDitronZip::RunProgrammazione(
    const std::function<void(QStringList&, QList<long>&)>& build, bool send) {
    LogClear();
    if (!IsValid())
        return false;
    if (!StartProgrammazioneOffLine())
        return false;
    QStringList records;
    QList<long> numbers; // the record numbers of the progress lines, when not 1, 2, 3...
    try {
        // PROG NOPRINT has already been accepted at this point. A database error raised while the
        // records are built must therefore pass through EndProgrammazioneOffLine, or the register
        // would be left in programming mode. No record has been sent yet, since sending starts
        // only when build has returned.
        build(records, numbers);
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONWARNING);
        EndProgrammazioneOffLine();
        return false;
    }
    bool ok = true;
    for (qsizetype i = 0; ok && i < records.size(); ++i) {
        // The user's stop is looked at between records, never in the middle of one. Records
        // already sent stay on the register, and the loop is left with break rather than return so
        // that the bracket is still closed below.
        if (CheckCancel()) {
            ok = false;
            break;
        }
        // When build gives no numbers, the progress number is the position in the list. A skipped
        // department therefore keeps its place: if the second of three is empty, the log shows 1
        // and 3.
        if (!records[i].isEmpty()) // an empty record is counted, not sent
            ok = ProgRecord(i < numbers.size() ? numbers[i] : long(i + 1), records[i], send);
    }
    // The closing is called on its own line because ok && EndProgrammazioneOffLine() would skip it
    // after a refused record or a stop.
    const bool closed = EndProgrammazioneOffLine();
    return ok && closed;
}

// Only register VAT codes 1 to 4 are programmed. With a port below 1 the rates are read and the
// programming bracket is opened and closed, but no PIVA record goes out.
bool CStampanteFiscaleDitronZip::SendIVA() {
    return RunProgrammazione(
        [&](QStringList& records, QList<long>& numbers) {
            CODBCRecordset set(m_pDatabase);
            set.Open("SELECT CODICE_CASSA, ALIQUOTA FROM IVA WHERE (CODICE_CASSA IS NOT NULL) AND "
                     "(CODICE_CASSA > 0) "
                     "AND (CODICE_CASSA <= 4) ORDER BY CODICE_CASSA",
                     CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
            for (; !set.IsEOF(); set.MoveNext())
                records << QStringLiteral("PIVA NR=%1, ALIQ=%2")
                               .arg(set.Field("CODICE_CASSA").AsLong())
                               .arg(Num(Round(ditronProgField(set, "ALIQUOTA"), 2)));
            set.Close();
        },
        m_nPort >= 1);
}

bool CStampanteFiscaleDitronZip::SendReparti() {
    return RunProgrammazione(
        [&](QStringList& records, QList<long>& numbers) {
            CODBCRecordset set(m_pDatabase);
            set.Open(
                "SELECT REP_ID, REP_DESCRIZIONE, REP_IVA_CODICE_CASSA, REP_PREZZO_UNO, REP_PREZZO_MASSIMO "
                "FROM REPARTO_COMPLETO WHERE (REP_IVA_CODICE_CASSA >= 0) AND (REP_IVA_CODICE_CASSA <= 4) "
                "ORDER BY REP_ID",
                CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
            for (; !set.IsEOF(); set.MoveNext()) {
                const QString id = text(set, "REP_ID").trimmed();
                // The id is a text column, so it is accepted only when every character is a digit
                // and the number lies between 1 and 30. "7" is sent; "A1", "31" and an empty id
                // become empty records.
                bool digits = !id.isEmpty();
                for (QChar c : id)
                    digits = digits && c.isDigit();
                const long nr = digits ? id.toLong() : 0;
                if (nr < 1 || nr > 30) {
                    records << QString(); // counted, not sent
                    continue;
                }
                QString des = text(set, "REP_DESCRIZIONE");
                VerificaDescrizione(des);
                QString command = QStringLiteral("PREP NR=%1, DES='%2', BAT=NO, IVA=%3, PRE=%4, GRU=0")
                                      .arg(StrNumericSpan(id.left(2), 2), StrSpan(des, 16))
                                      .arg(set.Field("REP_IVA_CODICE_CASSA").AsLong())
                                      .arg(Num(Round(ditronProgField(set, "REP_PREZZO_UNO"), 2)));
                // The LIS part is added only for a maximum price above zero after rounding, so a
                // NULL or zero maximum leaves it out of the command altogether.
                const Decimal massimo = Round(ditronProgField(set, "REP_PREZZO_MASSIMO"), 2);
                if (massimo > Decimal(0))
                    command += QStringLiteral(", LIS=") + Num(massimo);
                records << command;
            }
            set.Close();
        },
        true);
}

bool CStampanteFiscaleDitronZip::SendArticoli(bool soloModificati) {
    return RunProgrammazione(
        [&](QStringList& records, QList<long>& numbers) {
            QString sql = QStringLiteral(
                "SELECT CODICE_EAN, DESCRIZIONE, DESCRIZIONE_RIDOTTA, PREZZO_PZ_EURO_IVATO, ID_REPARTO, "
                "CODICE_CASSA_IVA "
                "FROM ARTICOLO_PROG_CASSA WHERE (CODICE_EAN IS NOT NULL) AND (ID_REPARTO IS NOT NULL) AND "
                "(CODICE_EAN <> '') "
                "AND (CODICE_CASSA_IVA IS NOT NULL) AND (CODICE_CASSA_IVA >= 0) AND (CODICE_CASSA_IVA <= 4)");
            // This only narrows the selection to the rows flagged as modified. The flag is not
            // reset here, so a second call selects the same rows again unless something else
            // clears it.
            if (soloModificati)
                sql += QStringLiteral(" AND (F_MODIFICATO = 1)");
            sql += QStringLiteral(" ORDER BY CODICE_EAN");
            CODBCRecordset set(m_pDatabase);
            set.Open(sql.toLatin1().constData(), CRecordset::forwardOnly,
                     CRecordset::readOnly | CRecordset::executeDirect);
            for (; !set.IsEOF(); set.MoveNext()) {
                const QString ean = text(set, "CODICE_EAN").trimmed();
                QString des = text(set, "DESCRIZIONE_RIDOTTA");
                // The short description wins; the first 16 characters of the full one are used
                // only when it is empty or NULL. VerificaDescrizione must run on whichever was
                // chosen, as the text ends up between single quotes in the command.
                if (des.isEmpty())
                    des = text(set, "DESCRIZIONE").left(16);
                VerificaDescrizione(des);
                // The price goes out in whole cents without a decimal point. Rounding to 2
                // decimals comes before the multiplication, so cutting at the point drops nothing
                // but zeros: 12.499 becomes 12.50, then 1250.
                const QString cents = Num(Round(ditronProgField(set, "PREZZO_PZ_EURO_IVATO"), 2) * Decimal(100))
                                          .section(QLatin1Char('.'), 0, 0);
                QString command = QStringLiteral("PPLUEM CMD='IM', CODICE=") +
                                  StrSpan(NormalizzaCodice(ean), 12) + QStringLiteral(", DES='") +
                                  StrSpan(des, 16) + QStringLiteral("', ");
                // This is the same test by which NormalizzaCodice pads a code with five zeros, so
                // the two conditions have to change together.
                if (ean.size() == 7 && ean.startsWith(QLatin1Char('2')))
                    command += QStringLiteral("COND=512, ");
                // The VAT code is sent one higher than it is stored, so the 0 to 4 admitted by the
                // query become 1 to 5. The PREP record of SendReparti sends the stored code
                // unchanged.
                command += QStringLiteral("PREZZO1=") + StrNumericSpan(cents, 8) + QStringLiteral(", IVA=") +
                           QString::number(set.Field("CODICE_CASSA_IVA").AsLong() + 1) +
                           QStringLiteral(", REP=") + StrNumericSpan(text(set, "ID_REPARTO").left(2), 2);
                records << command;
            }
            set.Close();
        },
        m_nPort >= 1);
}

bool CStampanteFiscaleDitronZip::DeleteArticoli() {
    LogClear();
    if (!IsValid())
        return false;
    // With a port below 1 nothing is sent and the call succeeds, whereas the closure and the
    // reports return false in the same case.
    if (m_nPort < 1)
        return true;
    return SendChecked(QStringLiteral("EM_LINK CMD='RA', RESET"), kErrProg);
}

bool CStampanteFiscaleDitronZip::SendPromozioni() {
    return RunProgrammazione(
        [&](QStringList& records, QList<long>& numbers) {
            const QDate oggi = CClock::Now().date();
            CPromozioneCompletaSet promo(m_pDatabase);
            // Promotions of this company that end today or later, or have no end date, are taken.
            // The start date is not tested, so one that has yet to begin is programmed too, with
            // its start day and month in the record.
            promo.m_strFilter =
                QStringLiteral("(ID_SOCIETA = ?) AND ((DATA_FINE >= ?) OR (DATA_FINE IS NULL))");
            promo.m_strSort = QStringLiteral("ID");
            promo.setFilterParams({idParam(m_lIdSocieta), QVariant(oggi)});
            promo.Open(CRecordset::snapshot, nullptr, CRecordset::readOnly);
            // The offer number runs on across all promotions and is never reset, because each
            // article of a promotion gets an offer of its own: the amounts in the record depend on
            // that article's price.
            int offerta = 0;
            for (; !promo.IsEOF(); promo.MoveNext()) {
                CDomainPromozione p(m_pDatabase);
                p.FromRecordset(promo);
                QString descr = p.Get_DESCRIZIONE().left(16);
                VerificaDescrizione(descr);
                const COleDateTime inizio = p.Get_DATA_INIZIO();
                const COleDateTime fine = p.Get_DATA_FINE();
                // Only day and month are sent, padded to two digits: 5 March gives "GIORNOI=05,
                // MESEI=03". A missing start date is sent as -1 in both fields, a missing end date
                // as 0.
                const bool inizioOk = inizio.GetStatus() == COleDateTime::valid;
                const QString da = QStringLiteral("GIORNOI=%1, MESEI=%2")
                                       .arg(inizioOk ? inizio.GetDay() : -1, 2, 10, QLatin1Char('0'))
                                       .arg(inizioOk ? inizio.GetMonth() : -1, 2, 10, QLatin1Char('0'));
                const QString a = fine.GetStatus() == COleDateTime::valid
                                      ? QStringLiteral("GIORNOF=%1, MESEF=%2")
                                            .arg(fine.GetDay(), 2, 10, QLatin1Char('0'))
                                            .arg(fine.GetMonth(), 2, 10, QLatin1Char('0'))
                                      : QStringLiteral("GIORNOF=0, MESEF=0 ");
                CODBCRecordset art(m_pDatabase);
                art.setFilterParams({idParam(p.Get_ID())});
                long posizione = 0;
                art.Open(
                    "SELECT CODICE_EAN, ALIQUOTA_IVA, PREZZO_PZ_EURO_IVATO FROM ARTICOLO_CASSA WHERE ID IN "
                    "(SELECT ID_ARTICOLO FROM ARTICOLO_PROMOZIONE AP WHERE AP.ID_PROMOZIONE = ?) ORDER BY ID",
                    CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
                for (; !art.IsEOF(); art.MoveNext()) {
                    const Decimal prezzo = Round(ditronProgField(art, "PREZZO_PZ_EURO_IVATO"), 2);
                    const Decimal m = p.Get_MXN_PARTE_M();
                    QString parte;
                    switch (p.Get_TIPO_PROMOZIONE()) {
                    case CDomainPromozione::TIPO_PREZZO_FISSO:
                        parte = QStringLiteral("PEZZICONF=%1, PREZZOC=%2, PREZZOU=%2")
                                    .arg(Num(m), Num(Round(p.Get_PREZZO_PROMOZIONE(), 2)));
                        break;
                    case CDomainPromozione::TIPO_SCONTO_PERCENTUALE:
                        parte = QStringLiteral("PEZZIO=%1, SCOASS=0, SUBTMIN=0, SCONTO=%2")
                                    .arg(Num(Round(m, 0)), Num(Round(p.Get_SCONTO_1_PROMOZIONE(), 2)));
                        break;
                    case CDomainPromozione::TIPO_M_X_N:
                        // The pack price is N times the unit price. For 3 pieces at the price of 2
                        // and an article at 1.50, this gives PEZZICONF=3, PREZZOC=3.00 and
                        // PREZZOU=1.50.
                        parte = QStringLiteral("PEZZICONF=%1, PREZZOC=%2, PREZZOU=%3")
                                    .arg(Num(m), Num(Round(p.Get_MXN_PARTE_N() * prezzo, 2)), Num(prezzo));
                        break;
                    case CDomainPromozione::TIPO_SCONTO_EURO: {
                        // The discount is worked out per article from its price and VAT rate, then
                        // taken off the whole pack once. With M = 2, a price of 5.00 and a
                        // discount of 1.50, the pack price is 2 * 5.00 - 1.50 = 8.50.
                        const Decimal sconto =
                            Round(p.CalcolaImportoSconto(prezzo, ditronProgField(art, "ALIQUOTA_IVA"), true), 2);
                        parte = QStringLiteral("PEZZICONF=%1, PREZZOC=%2, PREZZOU=%3")
                                    .arg(Num(m), Num(Round(Round(m, 0) * prezzo - sconto, 2)), Num(prezzo));
                        break;
                    }
                    default:
                        break;
                    }
                    ++offerta;
                    // The offer is sent before the article record that points to it through COFF.
                    // The texts go in through the last arg call, which replaces all its markers in
                    // one pass, so a "%1" inside a description is not taken for a marker.
                    records << QStringLiteral("POFFEM CMD='IM', NUM=%1, TIPO=%2, %3, %4, %5, %6, %7")
                                   .arg(offerta)
                                   .arg(p.Get_TIPO_PROMOZIONE() == CDomainPromozione::TIPO_SCONTO_PERCENTUALE
                                            ? 2
                                            : 1)
                                   .arg(da, a, QStringLiteral("OREI=0, MINUTII=0, OREF=0, MINUTIF=0, SETT=0"),
                                        QStringLiteral("DESCR='") + descr + QLatin1Char('\''), parte);
                    records << QStringLiteral("PPLUEM CMD='IM', CODICE=%1, COFF=%2")
                                   .arg(StrSpan(NormalizzaCodice(text(art, "CODICE_EAN").trimmed()), 12))
                                   .arg(offerta);
                    // The offer's line numbered by the offer, the article's by its place in the promotion.
                    numbers << offerta << ++posizione;
                }
                art.Close();
            }
            promo.Close();
        },
        true);
}

bool CStampanteFiscaleDitronZip::DeletePromozioni() {
    LogClear();
    if (!IsValid())
        return false;
    if (m_nPort < 1)
        return true;
    // The empty file of the offers, removed once sent.
    QTemporaryFile file(QDir(Folder()).filePath(QStringLiteral("DZOXXXXXX")));
    // The file gets its real name only when it is opened, so open() must succeed before fileName()
    // is used in the command. The object has to live until SendChecked returns, since its
    // destructor removes the file.
    if (!file.open()) {
        WriteErrorMessageToFile(QStringLiteral("Impossibile creare il file temporaneo delle promozioni"));
        return false;
    }
    file.close();
    return SendChecked(
        QStringLiteral("EM_LINK CMD='UO', FILE='%1', RESET").arg(QDir::toNativeSeparators(file.fileName())),
        kErrProg);
}

// ---- read-back ------------------------------------------------------------------------

bool CStampanteFiscaleDitronZip::ReceiveFile(const QString& command, const QString& path, QString& reply) {
    const long code = Send(command, reply, CDeviceLink::LongReplyTimeoutMs);
    if (code != 0)
        return false;
    // One frame a line ("0|" + the line), ended by an empty frame; written in the folder.
    // A stop asked meanwhile takes effect at the end of the file: the rest of the transfer
    // is read and dropped, so that no line of it is taken for the answer of a later command.
    QByteArray bytes;
    bool cancelled = false;
    for (;;) {
        // Once a stop has been seen it holds for the rest of the transfer, and CheckCancel is not
        // asked again.
        cancelled = cancelled || CheckCancel();
        const CDeviceLink::CReply r = m_pLink->ReadFurtherReply();
        // The end frame has neither code nor text and comes back as a device error with status 0,
        // so it must be recognised before the general error test below. An empty line of the file
        // is different: its text is still "|", and it is kept as an empty line.
        if (r.outcome == CDeviceLink::eDeviceError && r.status == 0 && r.text.isEmpty())
            break;
        if (!r.Ok() || !r.text.startsWith(QLatin1Char('|'))) {
            reply = r.Ok() ? QStringLiteral("Trasferimento non valido") : CDeviceLink::OutcomeText(r.outcome);
            return false;
        }
        if (!cancelled) {
            bytes += CCp1252::Encode(r.text.mid(1));
            bytes += "\r\n";
        }
    }
    if (cancelled) {
        reply = CancelledText();
        return false;
    }
    // The file is written only after the end frame has arrived, so a broken or stopped transfer
    // writes nothing. Comparing the written size catches a short write, and reply then carries the
    // file error for the caller's report.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        reply = file.errorString();
        return false;
    }
    return true;
}

// Sales go through three stages: the transfer into a file, the parsing of that file into rows in
// memory, and the replacement of the table. A failure in the first two returns before the DELETE,
// so the sales read earlier stay in the database. The table is also emptied when the file gives no
// usable rows.
bool CStampanteFiscaleDitronZip::ReadBack(const QString& fileName, const QString& commandHead, bool reparti) {
    LogClear();
    DeleteInputFile();
    m_strInputFileName = fileName;
    Folder();
    const QString path = GetInputFileName();
    const QString command = commandHead.arg(QDir::toNativeSeparators(path));
    QString reply;
    if (!ReceiveFile(command, path, reply)) {
        DeleteInputFile(); // a part of a file is no file
        RiportaErrore(kErrVendite, command, reply);
        return false;
    }
    if (!OpenInputFile())
        return false;
    // The whole file first; the rows it gives then replace the old ones in one transaction.
    struct CRow {
        QString id, quantita, totale;
    };
    QList<CRow> rows;
    const QStringList lines = CCp1252::Decode(m_pInputFile->readAll()).split(QStringLiteral("\r\n"));
    CloseInputFile();
    try {
        for (int i = 0; i < lines.size(); ++i) {
            const QString line = lines[i];
            if (line.isEmpty())
                continue;
            if (reparti) {
                Log(QStringLiteral("%1) REPARTO = %2").arg(i + 1).arg(line));
                // The first 7 characters are dropped and at most three "name=value" items are
                // kept, which also keeps k inside value[3]. They are taken by position, not by
                // name: department, quantity, total. An item without "=" leaves its value empty.
                const QStringList items = line.mid(7).split(QLatin1Char(',')).mid(0, 3);
                QString value[3];
                for (int k = 0; k < items.size(); ++k) {
                    const QString item = items[k].trimmed();
                    const int eq = int(item.indexOf(QLatin1Char('=')));
                    if (eq >= 0)
                        value[k] = item.mid(eq + 1).trimmed();
                }
                if (Decimal(value[2], 127) == Decimal(0))
                    continue;
                // The department number is rewritten with two digits, so "3" is stored as "03".
                rows << CRow{QStringLiteral("%1").arg(value[0].toLong(), 2, 10, QLatin1Char('0')), value[1],
                             value[2]};
            } else {
                Log(QStringLiteral("%1) ARTICOLO = %2").arg(i + 1).arg(line));
                // Empty parts are skipped, so positions count only the filled fields: the code is
                // at 0, the quantity at 8, the total at 9. On a shorter line value(8) is empty,
                // the quantity becomes "0.000" and the line is passed over below.
                const QStringList f = line.split(QLatin1Char(','), Qt::SkipEmptyParts).mid(0, 10);
                const QString quantita = impliedDecimals(f.value(8), 3);
                const QString totale = impliedDecimals(f.value(9), 2);
                QString codice = f.value(0).trimmed();
                // This reverses NormalizzaCodice: "212345600000" goes back to "2123456", while
                // other codes get the EAN-13 check digit that was left out when they were sent.
                if (codice.endsWith(QStringLiteral("00000")) && codice.startsWith(QLatin1Char('2')))
                    codice = codice.left(7);
                else
                    codice += QLatin1Char(CEANCode::GetEAN13CheckDigit(codice));
                if (Decimal(quantita, 127) == Decimal(0))
                    continue;
                CDomainArticoloMagazzino articolo(m_pDatabase);
                articolo.Set_ID(QString());
                articolo.Set_CODICE_EAN(codice);
                // An article that the database does not find is left out without a message; its
                // line can still be found in the log.
                if (!articolo.DB_Load())
                    continue;
                rows << CRow{articolo.Get_ID(), quantita, totale};
            }
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONWARNING);
        return false;
    }
    const QString table =
        reparti ? QStringLiteral("VENDITA_REPARTO_MISURATORE") : QStringLiteral("VENDITA_MISURATORE");
    const QString key = reparti ? QStringLiteral("ID_REPARTO") : QStringLiteral("ID_ARTICOLO");
    // The flag stays false if BeginTrans itself throws, so Rollback is called only for a
    // transaction that was really opened.
    bool inTrans = false;
    try {
        inTrans = m_pDatabase->BeginTrans();
        m_pDatabase->ExecuteSQL(QStringLiteral("DELETE FROM ") + table);
        for (const CRow& r : rows) {
            // The inner catch keeps one refused row from undoing the whole read-back: the error is
            // shown, the other rows are inserted and the commit follows. The function can thus
            // return true with some rows missing.
            try {
                m_pDatabase->ExecuteSQL(
                    QStringLiteral("INSERT INTO %1 (%2, QUANTITA, TOTALE_IVATO) VALUES (?, ?, ?)")
                        .arg(table, key),
                    {r.id, r.quantita, r.totale});
            } catch (const CDBException& e) {
                AfxMessageBox(e.m_strError, MB_ICONWARNING); // that line only
            }
        }
        m_pDatabase->CommitTrans();
    } catch (const CDBException& e) {
        if (inTrans)
            m_pDatabase->Rollback();
        AfxMessageBox(e.m_strError, MB_ICONWARNING);
        return false;
    }
    return true;
}

bool CStampanteFiscaleDitronZip::ReadVendite() {
    return ReadBack(QStringLiteral("VENDITE.TXT"),
                    QStringLiteral("EM_LINK CMD='DA', FILE='%1', SELEZ=2, ERR='ERRORI.TXT'"), false);
}

bool CStampanteFiscaleDitronZip::ReadVenditeReparti() {
    return ReadBack(QStringLiteral("REPARTI.TXT"), QStringLiteral("LEGGI NF=22,FILE='%1'"), true);
}

bool CStampanteFiscaleDitronZip::DeleteVendite() {
    LogClear();
    DeleteInputFile();
    m_strInputFileName = QStringLiteral("VENDITE.TXT");
    Folder();
    const QString path = GetInputFileName();
    const QString command = QStringLiteral("EM_LINK CMD='DA', FILE='%1', SELEZ=3, ERR='ERRORI.TXT', CLEAR")
                                .arg(QDir::toNativeSeparators(path));
    QString reply;
    // The reply to this command is read as a file transfer, like the one of ReadVendite, so its
    // frames must be read to the end even though the content is not wanted. The file is deleted
    // afterwards, and the sales tables of the database are not touched.
    if (!ReceiveFile(command, path, reply)) {
        DeleteInputFile();
        RiportaErrore(kErrVendite, command, reply);
        return false;
    }
    DeleteInputFile();
    return true;
}

// ---- closure and reports --------------------------------------------------------------

namespace {
using Items = QList<CSceltaRapportoChiusura::CItem>;
} // namespace

// "CLEAR", the report the user chooses (a choice outside the list is the default, 2), the
// command with it, back to the sales position.
bool CStampanteFiscaleDitronZip::Rapporto(const QString& lista,
                                          const QList<CSceltaRapportoChiusura::CItem>& items,
                                          const QString& formato, const QString& message) {
    if (m_nPort < 1 || !IsValid())
        return false;
    if (!SendChecked(QStringLiteral("CLEAR"), message))
        return false;
    // The choice goes straight into the command as its number, so the items must be numbered 1, 2,
    // 3 and so on in the order of the list. A result of 0 or one beyond the last item prints
    // report 2; it does not call the operation off.
    long tipo = CSceltaRapportoChiusura::Choose(lista, items);
    if (tipo < 1 || tipo > long(items.size()))
        tipo = 2;
    QString reply;
    const QString command = formato.arg(tipo);
    if (Send(command, reply, CDeviceLink::LongReplyTimeoutMs) != 0) {
        RiportaErrore(message, command, reply);
        return false;
    }
    // By now the report or closure has been carried out. A false from this last step means only
    // that the return to the sales position failed, so it is no sign that the closure can simply
    // be repeated.
    return SendChecked(QStringLiteral("CHIAVE REG"), message);
}

// The item numbers are the TIPO values of the command and do not follow the length of the report:
// 1 is the long one, 2 the short, 3 the medium. The item marked true is 2, the same one Rapporto
// falls back on.
bool CStampanteFiscaleDitronZip::SendChiusura() {
    return Rapporto(QStringLiteral("chiusura"),
                    Items{{1, QStringLiteral("Rapporto LUNGO"), false},
                          {2, QStringLiteral("Rapporto BREVE"), true},
                          {3, QStringLiteral("Rapporto MEDIO"), false}},
                    QStringLiteral("AZZGIO TIPO=%1"),
                    QStringLiteral("Errore durante l'azzeramento fiscale."));
}

// The numbering differs from that of the closure: here 3 is the long report and 4 the medium one,
// so the two lists cannot be shared.
bool CStampanteFiscaleDitronZip::PrintEcrReport() {
    return Rapporto(QStringLiteral("rapporto"),
                    Items{{1, QStringLiteral("Rapporto Giornaliero Standard"), false},
                          {2, QStringLiteral("Rapporto Giornaliero BREVE"), true},
                          {3, QStringLiteral("Rapporto Giornaliero LUNGO"), false},
                          {4, QStringLiteral("Rapporto Giornaliero MEDIO"), false}},
                    QStringLiteral("REPORT NUM=%1,MODO=0"),
                    QStringLiteral("Errore durante la stampa del report ECR."));
}
