/*
 * Gives each counter test a database row set, a fixed clock and user, and a real desk widget
 * driven by key presses. The desk moves a line between three places: the ARTICOLO table, the
 * current line m_voce, and the text cells of the list, which are the source for totals and for the
 * document's lines. SetUp also changes state shared by the whole process (configuration database,
 * clock, user, sound recorder, machine id file), and TearDown puts it back before the base fixture
 * ends. Screens are made inside m_host after SetUp, then fed with scan.
 */
#pragma once
// The fixture of the counter-sale tests: a private database with the precisions, a company and
// its depot, VAT codes, counter causals of the warehouse module (a sale, a return, one numbered
// by a counter), this machine's workstation, articles, groups and promotions; a test screen
// that fills the screen's hooks with warehouse lines; sounds recorded.
#include "RefTableFixture.h"
#include "WarehouseTestValues.h"
#include "WarehouseDesk.h"

#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CDecimalNumEdit.h"
#include "controls/CDecimalPercentageEdit.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "data/core/CConfigReader.h"
#include "data/core/CLoggedUser.h"
#include "framework/application/CStationKey.h"
#include "platform/CClock.h"
#include "platform/LocaleService.h"
#include "data/warehouse/CDomainDettaglioDocumento.h"
#include "data/warehouse/CDomainDocumentoMagazzino.h"
#include "data/warehouse/CDomainVoceDocumentoMagazzino.h"
#include "warehouse/counter/CChildClienteDesk.h"
#include "warehouse/counter/CChildDesk.h"
#include "warehouse/counter/CChildPostazioneDesk.h"
#include "warehouse/counter/CCounterSound.h"
#include "warehouse/counter/CounterSql.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <memory>

namespace counter_test {

// The number is also written out as the default causal in SetUp, so the two must change together.
constexpr long kVendita = 301;  // unloads quantity and value
constexpr long kReso = 302;     // a return
constexpr long kNumerata = 303; // numbered by a counter
using warehouse_test_values::dec;
using warehouse_test_values::kDeposito;
using warehouse_test_values::kSocieta;

// Columns of the test screen's list.
enum EColonna {
    // The order must match the captions in InserisciColonne, and cScontoPromo must stay last
    // because Righe() reads the cells from 0 up to it.
    cArticolo = 0,
    cDescrizione,
    cQuantita,
    cPrezzoIvato,
    cPrezzo,
    cTipo,
    cPromozione,
    cScontoPromo
};

// The screen of the tests: warehouse documents and lines, a list of the line's values.
class CTestDesk : public warehouse_desk::CWarehouseDesk {
public:
    CTestDesk(QWidget* parent, CDatabase* database) : CWarehouseDesk(parent, database), m_voce(database) {}

    // Copies six of the eight columns. The promotion and the discount mark stay in the list and
    // are reached through their own accessors below.
    void FromListaToDomain(int row, CDomainVoceDocumento& v) override {
        v.Set_ID_ARTICOLO(m_List->GetItemText(row, cArticolo));
        v.Set_DESCRIZIONE(m_List->GetItemText(row, cDescrizione));
        v.Set_QUANTITA(m_List->GetItemText(row, cQuantita));
        v.Set_PREZZO_PZ_IVATO(m_List->GetItemText(row, cPrezzoIvato));
        v.Set_PREZZO_PZ(m_List->GetItemText(row, cPrezzo));
        v.Set_TIPO(m_List->GetItemText(row, cTipo));
    }
    // The lines in the order they were scanned (the list shows the newest first).
    void FromListaToDomain(CDomainDettaglioDocumento& d) override {
        // Row 0 holds the newest line, so the count runs down. After scanning A, B, C the list
        // shows C, B, A, and starting at row 2 gives A, B, C again.
        for (int row = m_List->GetItemCount() - 1; row >= 0; --row) {
            std::unique_ptr<CDomainVoceDocumento> v(AllocaVoceDocumento());
            FromListaToDomain(row, *v);
            // The list has no VAT column, so the code is looked up again from the article. The
            // trim drops blanks around the code before it is set on the line.
            v->Set_ID_IVA(counter_sql::Valore(GetDatabase(), "SELECT ID_IVA FROM ARTICOLO WHERE ID = ?",
                                              {v->Get_ID_ARTICOLO()})
                              .toString()
                              .trimmed(),
                          true);
            d.Add(v.get(), false);
        }
    }
    // The row must already exist. Numbers are written with the invariant locale because
    // AggiornaTotali parses the same cells with it; a local decimal comma here would break the
    // totals.
    void FromDomainToLista(int row, const CDomainVoceDocumento& v) override {
        m_List->SetItemText(row, cArticolo, v.Get_ID_ARTICOLO());
        m_List->SetItemText(row, cDescrizione, v.Get_DESCRIZIONE());
        m_List->SetItemText(row, cQuantita, v.Get_QUANTITA().ToString(LOCALE_INVARIANT));
        m_List->SetItemText(row, cPrezzoIvato, v.Get_PREZZO_PZ_IVATO().ToString(LOCALE_INVARIANT));
        m_List->SetItemText(row, cPrezzo, v.Get_PREZZO_PZ().ToString(LOCALE_INVARIANT));
        m_List->SetItemText(row, cTipo, v.Get_TIPO());
    }
    // The stored lines back in the list, the last scanned on top.
    void FromDomainToLista(const CDomainDettaglioDocumento& d) override {
        // Inserting at row 0 each time turns stored A, B, C into C, B, A, the order that the
        // reading overload reverses. Null entries are skipped.
        for (int i = 0; i < d.GetSize(); ++i)
            if (const CDomainVoceDocumento* v = d.GetAt(i)) {
                // The blank is a placeholder that makes the row exist; the next call writes the
                // cells.
                m_List->InsertItem(0, QStringLiteral(" "));
                FromDomainToLista(0, *v);
            }
    }
    // Hands out the one current line by reference. LoadArticolo and ClearControls overwrite the
    // same object, so its values must be taken before either runs again.
    CDomainVoceDocumento& GetDomainVoceDocumento() override { return m_voce; }
    void SetPromozioneRiga(long row, long promozione) override {
        m_List->SetItemText(int(row), cPromozione, QString::number(promozione));
    }
    void SetRigaScontoPromozione(long row) override { m_List->SetItemText(int(row), cScontoPromo, "1"); }
    // An empty cell converts to 0, so a row that was not given a promotion and one given 0 read
    // the same.
    long GetPromozioneRiga(long row) override { return m_List->GetItemText(int(row), cPromozione).toLong(); }
    bool IsRigaScontoPromozione(long row) override {
        return m_List->GetItemText(int(row), cScontoPromo) == "1";
    }
    void ClearControls() override {
        // The next line starts empty, at the default VAT.
        m_voce.Reset();
        // Set after Reset, so that the default is what remains on the emptied line. SetUp stores
        // 22 under this key.
        m_voce.Set_ID_IVA(CConfigReader::GetParam(GetDatabase(), "default/documento/iva"), true);
        m_editCodice->clear();
        m_editDescrizione->clear();
        // Zero means that no quantity was typed; LoadArticolo turns it into one piece.
        m_editQuantita->Set_Number(Decimal(0));
        m_editPrezzo->Set_Number(Decimal(0));
        m_editSconto->Set_Number(Decimal(0));
    }
    // Removes the row without asking and reports success. The rows below move up by one, so row
    // numbers held by a caller no longer match.
    bool CancellaRiga(int row) override {
        m_List->DeleteItem(row);
        return true;
    }
    // Makes no stock query; it records the row so that a test can check which rows were asked
    // about and in what order.
    void InterrogaGiacenze(int row) override { m_giacenze << row; }
    void InserisciColonne() override {
        InserisciColonneTesto(
            {"Articolo", "Descrizione", "Quantità", "Prezzo", "Netto", "Tipo", "Promo", "Sconto"}, 80);
    }
    bool LoadArticolo() override {
        // Noted before the query, so codes that match no article are recorded too.
        m_codici << m_editCodice->text();
        // The same text is bound twice, so an article is found by its key or by its EAN: "B" and
        // "8002" both load Olio.
        const QList<QVariantList> r = counter_sql::Righe(
            GetDatabase(),
            "SELECT ID, DESCRIZIONE, ID_IVA, PREZZO_PZ_EURO FROM ARTICOLO WHERE ID = ? OR CODICE_EAN = ?",
            {m_editCodice->text(), m_editCodice->text()});
        // An unknown code leaves m_voce as it was; nothing of the line has been touched yet.
        if (r.isEmpty())
            return false;
        m_voce.Reset();
        m_voce.Set_TIPO("A");
        m_voce.Set_ID_ARTICOLO(r[0][0].toString().trimmed());
        m_voce.Set_DESCRIZIONE(r[0][1].toString());
        m_voce.Set_ID_IVA(r[0][2].toString().trimmed(), true);
        // This is the net price, 10 for article B. The gross price in the table is not read here.
        m_voce.Set_PREZZO_PZ(Decimal(r[0][3].toString(), LOCALE_INVARIANT), true);
        // An untouched quantity field holds zero and counts as one piece; with 3 typed before the
        // code, the line gets 3.
        const Decimal q = m_editQuantita->Get_Number();
        m_voce.Set_QUANTITA(q.IsZero() ? Decimal(1) : q);
        return true;
    }
    // Adds up the cells from the start rather than adjusting the old total, so it is right after a
    // deletion as well. Two A at 5 and one B at 12.2 give 22.2 and 3 pieces; an empty list gives
    // zero for both.
    void AggiornaTotali() override {
        Decimal totale(0), pezzi(0);
        for (int r = 0; r < m_List->GetItemCount(); ++r) {
            const Decimal q(m_List->GetItemText(r, cQuantita), LOCALE_INVARIANT);
            totale += q * Decimal(m_List->GetItemText(r, cPrezzoIvato), LOCALE_INVARIANT);
            pezzi += q;
        }
        m_editTotale->Set_Number(totale);
        m_editPezzi->Set_Number(pezzi);
    }
    QString GetCodiceEAN(const QString& articolo) override {
        return counter_sql::Valore(GetDatabase(), "SELECT CODICE_EAN FROM ARTICOLO WHERE ID = ?", {articolo})
            .toString()
            .trimmed();
    }

    // One row as "article|description|quantity|price with VAT|net price|type|promotion|mark".
    QStringList Righe() const {
        // Rows come from top to bottom, so the newest scan is first. Empty cells are kept, which
        // leaves the positions between the bars fixed.
        QStringList out;
        for (int r = 0; r < m_List->GetItemCount(); ++r) {
            QStringList cells;
            for (int c = 0; c <= cScontoPromo; ++c)
                cells << m_List->GetItemText(r, c);
            out << cells.join('|');
        }
        return out;
    }

    CDomainVoceDocumentoMagazzino m_voce;
    QList<int> m_giacenze;
    QStringList m_codici; // the codes LoadArticolo was asked for
};

class CounterFixture : public RefTableFixture {
protected:
    void SetUp() override {
        // The base goes first because the settings and inserts below need its database.
        RefTableFixture::SetUp();
        // Two decimals for money, percentages and VAT, against three for quantities just below.
        // Expected amounts in the tests depend on these.
        for (const char* key : {"precisione/prezzi", "precisione/totali", "precisione/sconti",
                                "precisione/iva", "default/banco/precisione/prezzi"})
            setting(key, "2");
        setting("precisione/quantita", "3");
        setting("default/documento/iva", "22");
        CConfigReader::SetApplicationDatabase(&db());
        // A fixed time keeps dates independent of the day the tests run. It lies after 1 June
        // 2026, the start date that promotion() writes.
        CClock::SetNow(QDateTime(QDate(2026, 6, 15), QTime(10, 0)));
        CLoggedUser user;
        user.SetIDSOCIETA(kSocieta);
        user.SetIDSEDESOCIETA(kDeposito);
        user.SetIDSEDEFATTURAZIONE(kDeposito);
        user.SetIDREFERENCE(7);
        CLoggedUser::SetCurrent(user);
        // The recorder holds a pointer to this fixture, so TearDown has to remove it before the
        // object is destroyed.
        CCounterSound::SetRecorder([this](const QString& s) { m_sounds << s; });
        // This machine's identity, made in the test's folder.
        m_machineId = m_dir.filePath("machine-id");
        QFile f(m_machineId);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("counter-test-machine\n");
        // Closing writes out the buffered text, which must be in the file before the station key
        // is read from it.
        f.close();
        CStationKey::SetMachineIdFileForTesting(m_machineId);
        // Read after the id file is replaced, so the key does not depend on the real computer. The
        // workstation "Cassa 1" is stored below with this key.
        m_key = CStationKey::Get();

        // promotion() writes this company's key 1 as a literal.
        sql("INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (1, 'Alfa', 'Alfa S.r.l.')");
        sql("INSERT INTO SEDE_SOCIETA (ID, VIA, IDSOCIETA) VALUES (10, 'Via Roma 1', 1)");
        // Matching on the code replaces a rate that is already present instead of failing on a
        // duplicate.
        sql("UPDATE OR INSERT INTO IVA (CODICE, DESCRIZIONE, ALIQUOTA) VALUES ('22', 'Ordinaria', '22') "
            "MATCHING (CODICE)");
        sql("UPDATE OR INSERT INTO IVA (CODICE, DESCRIZIONE, ALIQUOTA) VALUES ('ES', 'Esente', '0') "
            "MATCHING (CODICE)");
        // The shop's exempt rate on a register department of its own, as for the shipped rates.
        sql("INSERT INTO REPARTO (ID, DESCRIZIONE, ID_IVA) VALUES ('5', 'Reparto Esente', 'ES')");
        // The flags and the values are parallel lists: here quantity and value both get -1, an
        // unload.
        causal(kVendita, "VENDITA BANCO", "F_QUANTITA, F_VALORE", "-1, -1");
        // A return carries its own flag and has quantity +1, so the goods come back into the
        // depot.
        causal(kReso, "RESO BANCO", "F_RESO_QUANTITA, F_QUANTITA", "1, 1");
        causal(kNumerata, "RICEVUTA BANCO", "F_QUANTITA", "-1");
        setting("default/banco/causale_predefinita", "301");
        workstation("Cassa 1", m_key);
        // Articles: exempt ones (net = gross) and one at 22%.
        article("A", "Pasta", "8001", "ES", "5", "5");
        article("C", "Riso", "8003", "ES", "10", "10");
        // The gross price is written by hand and must agree with the rate: 10 plus 22% is 12.2.
        article("B", "Olio", "8002", "22", "10", "12.2");
        article("P", "Pane", "8004", "ES", "1.5", "1.5");
    }
    void TearDown() override {
        CCounterSound::SetRecorder({});
        CStationKey::SetMachineIdFileForTesting(QString());
        CLoggedUser::Reset();
        CClock::Reset();
        // The configuration reader has to let go of the database before the base fixture takes it
        // down.
        CConfigReader::SetApplicationDatabase(nullptr);
        RefTableFixture::TearDown();
    }
    // Can be called again for the same key, so a test may override a value from SetUp.
    void setting(const char* key, const QString& value) {
        db().ExecuteSQL(
            "UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES (?, ?) MATCHING (CHIAVE)",
            {QString(key), value});
    }
    // The texts are pasted into the statement, so the description must hold no quote and both
    // lists need the same length. For kReso the columns end in "F_RESO_QUANTITA, F_QUANTITA" and
    // the values in "1, 1".
    void causal(long id, const char* description, const char* flags, const char* values) {
        sql(QStringLiteral(
                "INSERT INTO CAUSALE (ID, DESCRIZIONE, TIPO_DOCUMENTO, F_VISUALIZZA, F_VENDITA_BANCO, "
                "F_NUOVO, %1) VALUES (%2, '%3', 'SCONTRINO', 1, 1, 1, %4)")
                .arg(flags)
                .arg(id)
                .arg(description, values));
        sql(QStringLiteral("INSERT INTO CAUSALE_MODULO (ID_CAUSALE, ID_MODULO) VALUES (%1, 20)").arg(id));
    }
    void workstation(const QString& id, const QString& key, const QString& printer = QString(),
                     const QString& display = QString(), const QString& parameters = QString()) {
        // No fiscal printer is stored as a typed NULL rather than an empty text. The display and
        // its parameters are passed on as given.
        db().ExecuteSQL(
            "INSERT INTO POSTAZIONE (ID, PRODOTTO, ID_STAMPANTE_FISCALE, PORTA, CUSTOMER_DISPLAY, "
            "CUSTOMER_DISPLAY_PARAMETRI) VALUES (?, ?, ?, 3, ?, ?)",
            {id, key, printer.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(printer),
             display, parameters});
    }
    void article(const char* id, const char* description, const char* ean, const char* vat, const char* price,
                 const char* gross) {
        db().ExecuteSQL(
            "INSERT INTO ARTICOLO (ID, DESCRIZIONE, CODICE_EAN, ID_IVA, PREZZO_PZ_EURO, "
            "PREZZO_PZ_EURO_IVATO) VALUES (?, ?, ?, ?, ?, ?)",
            {QString(id), QString(description), QString(ean), QString(vat), QString(price), QString(gross)});
    }
    // A promotion running today of the company over the articles.
    void promotion(long id, int type, const char* m, QStringList articles, const char* extra = "",
                   const char* extraValues = "", int subtotal = 0, const char* description = "PROMO") {
        // Each arg call fills the lowest marker left, so the calls must follow the numbering:
        // extra columns, key, type, description with m, subtotal, extra values. The extra columns
        // and values must match in number; when both are empty their markers vanish together with
        // the comma.
        sql(QStringLiteral(
                "INSERT INTO PROMOZIONE (ID, TIPO_PROMOZIONE, DATA_INIZIO, DESCRIZIONE, MXN_PARTE_M, "
                "ID_SOCIETA, F_SUBTOTALE%1) VALUES (%2, %3, DATE '2026-06-01', '%4', '%5', 1, %6%7)")
                .arg(QString::fromLatin1(extra).isEmpty() ? QString() : QStringLiteral(", ") + extra)
                .arg(id)
                .arg(type)
                .arg(QString::fromLatin1(description), QString::fromLatin1(m))
                .arg(subtotal)
                .arg(QString::fromLatin1(extraValues).isEmpty() ? QString()
                                                                : QStringLiteral(", ") + extraValues));
        // One link for each article, written after the promotion they refer to. An empty list
        // gives a promotion tied to no article.
        for (const QString& a : articles)
            db().ExecuteSQL("INSERT INTO ARTICOLO_PROMOZIONE (ID_ARTICOLO, ID_PROMOZIONE) VALUES (?, ?)",
                            {a, qlonglong(id)});
    }
    // A counter screen of class `Desk` made in the host with the template `idd`, sized, shown
    // and cleared.
    template <class Desk> std::unique_ptr<Desk> showScreen(int idd, int width = 1000, int height = 700) {
        auto d = std::make_unique<Desk>(nullptr, &db());
        // Set before Create, so the screen is built already in insert mode.
        d->SetOperation(eOperationInsert);
        d->Create(idd, &m_host);
        m_host.resize(width, height);
        d->resize(width, height);
        // The host is shown first because a child widget does not become visible until its parent
        // is.
        m_host.show();
        d->show();
        // Lets the pending show and layout events run before the controls are cleared and used.
        QApplication::processEvents();
        d->ClearControls();
        return d;
    }
    // The test screen, created and shown.
    std::unique_ptr<CTestDesk> desk() {
        return showScreen<CTestDesk>(CChildDesk::IDD);
    }
    // Types a code and presses Enter in the code field.
    static void scan(CTestDesk& d, const QString& code) {
        // setText replaces whatever an earlier scan left, and the events are processed at the end
        // so that queued work is finished when the caller looks at the list.
        d.GetEditCodice()->setFocus();
        d.GetEditCodice()->setText(code);
        QTest::keyClick(d.GetEditCodice(), Qt::Key_Return);
        QApplication::processEvents();
    }
    // The texts of the message boxes in the order they were shown.
    QStringList texts() const {
        QStringList out;
        for (const MessageBoxRequest& r : m_boxes.Requests())
            out << r.text;
        return out;
    }

    QWidget m_host;
    QStringList m_sounds;
    QString m_key;
    QString m_machineId;
    // The folder is deleted with the fixture, after TearDown has stopped the station key from
    // using the file in it.
    QTemporaryDir m_dir;
};

} // namespace counter_test
