// The sales a cash register recorded: the article and department windows with their rows,
// totals and filters, and "Salva", which unloads them once in a causal-28 document; then the
// same windows opened by the register's control panel after a read-back on devsim.
#include "CounterFixture.h"

#include "controls/CDorvoListCtrl.h"
#include "controls/CExtComboBox.h"
#include "dblib/CEANCode.h"
#include "devices/tools/CDeviceSimulator.h"
#include "devices/tools/CDitronModel.h"
#include "devices/CCassaFolder.h"
#include "devices/CStampanteFiscaleRCHG2000.h"
#include "devices/ui/CDlgControlloCassa.h"
#include "platform/CRegistry.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CModuleAdministrator.h"
#include "partners/tests/WhenShown.h"
#include "data/warehouse/CDomainDocumentoMagazzino.h"
#include "warehouse/counter/CDlgVenditaMisuratore.h"
#include "warehouse/counter/CDlgVenditaRepartoMisuratore.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>

namespace counter_ecr_test {

using namespace counter_test;

class CounterEcr : public CounterFixture {
protected:
    void SetUp() override {
        CounterFixture::SetUp();
        // The logged user's reference, the operator of new documents.
        sql("INSERT INTO COLLABORATORE (ID, COGNOME, NOME) VALUES (7, 'Rossi', 'Anna')");
        sql("INSERT INTO CATEGORIA (ID, DESCRIZIONE) VALUES ('CON', 'Condimenti')");
        sql("INSERT INTO CATEGORIA (ID, DESCRIZIONE) VALUES ('ALI', 'Alimentari')");
        sql("UPDATE ARTICOLO SET ID_CATEGORIA = 'CON' WHERE ID = 'B'");
        sql("UPDATE ARTICOLO SET ID_CATEGORIA = 'ALI' WHERE ID = 'P'");
        // A key with a quote reaches the database as a value.
        sql("INSERT INTO CATEGORIA (ID, DESCRIZIONE) VALUES ('X''Y', 'Con apice')");
        sql("UPDATE ARTICOLO SET ID_CATEGORIA = 'X''Y' WHERE ID = 'C'");
    }
    static QStringList rows(CDorvoListCtrl& list) {
        QStringList out;
        for (int r = 0; r < list.GetItemCount(); ++r)
            out << QStringList({list.GetItemText(r, 0), list.GetItemText(r, 2), list.GetItemText(r, 3)}).join(' ');
        return out;
    }
    QString value(const QString& sql) {
        const QList<QVariantList> r = counter_sql::Righe(&db(), sql, {});
        return r.isEmpty() ? QString() : r[0][0].toString().trimmed();
    }
    // The register's article records read back on devsim by its control panel, which opens the
    // sales window on its own connection: `shown` runs on the window, which then closes.
    void leggiDalRegistratore(const QStringList& vendite,
                              const std::function<void(CDlgVenditaMisuratore*)>& shown) {
        QTemporaryDir home;
        const QByteArray previous = qgetenv("CORVABIZ_HOME");
        qputenv("CORVABIZ_HOME", home.path().toLocal8Bit());
        const auto ripristina = qScopeGuard([&] { qputenv("CORVABIZ_HOME", previous); });
        CApplicationAdministrator::GetInstance()->GetModule()->RegisterAction(
            QStringLiteral("magazzino"), QStringLiteral("venditamisuratore"),
            RUNTIME_CLASS(CDlgVenditaMisuratore));
        CDeviceSimulator sim;
        QString error;
        ASSERT_TRUE(sim.SetMode("ditron", &error)) << error.toStdString();
        auto& reg = *static_cast<CDitronModel*>(sim.Model());
        reg.SetClock(CClock::Now());
        reg.SetVendite(vendite);
        ASSERT_TRUE(sim.StartTcp(0, &error)) << error.toStdString();
        whenShown<CDlgVenditaMisuratore>([shown](CDlgVenditaMisuratore* w) {
            shown(w);
            w->reject();
        });
        CDlgControlloCassa panel(nullptr, &db());
        panel.SetType("ditronzip");
        panel.SetPostazione("Cassa 1");
        panel.SetPorta(1);
        panel.SetParametri(QStringLiteral("tcp=127.0.0.1:%1").arg(sim.TcpPort()));
        panel.OnInitDialog();
        static_cast<QPushButton*>(panel.GetDlgItem(CDlgControlloCassa::IDC_CONNETTI))->click();
        ASSERT_TRUE(panel.GetStampante() && panel.GetStampante()->IsOpen());
        static_cast<QPushButton*>(panel.GetDlgItem(CDlgControlloCassa::IDC_LEGGI_VENDITE))->click();
        static_cast<QPushButton*>(panel.GetDlgItem(CDlgControlloCassa::IDC_CHIUDI))->click();
    }
    // The same through an RCH G2000 on its file channel: the transfer program is the stand-in
    // rch-transfer-sim, which hands over `records` (the register's sales file) as Dati.rx.
    void leggiDaRch(const QStringList& records, const std::function<void(CDlgVenditaMisuratore*)>& shown) {
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        const QByteArray previous = qgetenv("CORVABIZ_HOME");
        qputenv("CORVABIZ_HOME", home.path().toLocal8Bit());
        const auto ripristina = qScopeGuard([&] { qputenv("CORVABIZ_HOME", previous); });
        // Settings files of the case's own.
        const QString utente = CRegistry::File(HKEY_CURRENT_USER), macchina = CRegistry::File(HKEY_LOCAL_MACHINE);
        CRegistry::SetFiles(home.path() + QStringLiteral("/registry-user.ini"),
                            home.path() + QStringLiteral("/registry-machine.ini"));
        const auto registro = qScopeGuard([&] { CRegistry::SetFiles(utente, macchina); });
        const QString program = home.path() + QStringLiteral("/rch-transfer-sim");
        ASSERT_TRUE(QFile::copy(QStringLiteral(RCH_TRANSFER_SIM), program));
        ASSERT_TRUE(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        ASSERT_TRUE(CRegistry::WriteString(HKEY_LOCAL_MACHINE, CStampanteFiscaleRCHG2000::SettingKey(),
                                           CStampanteFiscaleRCHG2000::SettingName(), program));
        QFile fixture(QDir(CCassaFolder::Ensure("Cassa 1")).filePath(QStringLiteral("vendite.fixture")));
        ASSERT_TRUE(fixture.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (const QString& r : records)
            fixture.write(r.toLatin1() + "\r\n");
        fixture.close();
        CApplicationAdministrator::GetInstance()->GetModule()->RegisterAction(
            QStringLiteral("magazzino"), QStringLiteral("venditamisuratore"),
            RUNTIME_CLASS(CDlgVenditaMisuratore));
        bool aperta = false;
        whenShown<CDlgVenditaMisuratore>([shown, &aperta](CDlgVenditaMisuratore* w) {
            aperta = true;
            shown(w);
            w->reject();
        });
        CDlgControlloCassa panel(nullptr, &db());
        panel.SetType("rchg2000");
        panel.SetPostazione("Cassa 1");
        panel.SetPorta(0);
        panel.OnInitDialog();
        static_cast<QPushButton*>(panel.GetDlgItem(CDlgControlloCassa::IDC_CONNETTI))->click();
        ASSERT_TRUE(panel.GetStampante() && panel.GetStampante()->IsOpen());
        static_cast<QPushButton*>(panel.GetDlgItem(CDlgControlloCassa::IDC_LEGGI_VENDITE))->click();
        static_cast<QPushButton*>(panel.GetDlgItem(CDlgControlloCassa::IDC_CHIUDI))->click();
        ASSERT_TRUE(aperta) << m_boxes.LastText().toStdString();
    }
    // An RCH sales record: "02", the register's code, the amount in cents (10 digits), the
    // quantity in hundredths (8 digits), a blank flag.
    static QString rch(const char* codice, const char* centesimi, const char* centesimiQuantita) {
        return QStringLiteral("02%1%2%3 ")
            .arg(QString::fromLatin1(codice), QString::fromLatin1(centesimi).rightJustified(10, QLatin1Char('0')),
                 QString::fromLatin1(centesimiQuantita).rightJustified(8, QLatin1Char('0')));
    }
    static void choose(CExtComboBox* combo, const QString& text) {
        const int i = combo->FindStringExact(-1, text);
        ASSERT_GE(i, 0) << text.toStdString();
        combo->SetCurSel(i);
        emit combo->activated(i);
    }
};

TEST_F(CounterEcr, TheSalesWithTotalsFiltersAndOneUnloading) {
    sql("INSERT INTO VENDITA_MISURATORE (ID_ARTICOLO, QUANTITA, TOTALE_IVATO) VALUES ('B', '2', '24.40')");
    sql("INSERT INTO VENDITA_MISURATORE (ID_ARTICOLO, QUANTITA, TOTALE_IVATO) VALUES ('C', '3', '30')");
    sql("INSERT INTO VENDITA_MISURATORE (ID_ARTICOLO, QUANTITA, TOTALE_IVATO) VALUES ('P', '0', '0')");
    CDlgVenditaMisuratore d(&m_host, &db());
    d.show();
    EXPECT_EQ(rows(*d.m_List).size(), 3);
    EXPECT_EQ(d.GetTotaleQuantita(), dec("5"));
    EXPECT_EQ(d.GetTotaleImporto(), dec("54.4"));
    choose(d.m_comboCategoria, "Condimenti");
    EXPECT_EQ(rows(*d.m_List), QStringList({"B 2.000 24.40"}));
    EXPECT_EQ(d.GetTotaleImporto(), dec("24.4"));
    choose(d.m_comboCategoria, "Con apice");
    EXPECT_EQ(rows(*d.m_List), QStringList({"C 3.000 30.00"}));
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();

    // "Salva" unloads every recorded sale, whatever the filter; one of quantity 0 and amount 0
    // took nothing and makes no line.
    m_boxes.Answer(IDNO); // not shown
    const long id = d.OnSalva();
    ASSERT_GE(id, 0) << m_boxes.LastText().toStdString();
    EXPECT_EQ(texts(), QStringList({"Visualizzare il documento di scarico creato?"}));
    EXPECT_EQ(value(QStringLiteral("SELECT ID_CAUSALE FROM DOCUMENTO WHERE ID = %1").arg(id)), "28");
    QStringList voci;
    for (const QVariantList& r : counter_sql::Righe(
             &db(),
             "SELECT ID_ARTICOLO, CAST(CAST(QUANTITA AS NUMERIC(18,3)) AS VARCHAR(20)), "
             "CAST(CAST(PREZZO AS NUMERIC(18,2)) AS VARCHAR(20)), CAST(CAST(PREZZO_IVATO AS NUMERIC(18,2)) AS "
             "VARCHAR(20)) FROM VOCI_DOCUMENTO WHERE ID_DOCUMENTO = ? ORDER BY ID_ARTICOLO",
             {qlonglong(id)}))
        voci << QStringList({r[0].toString().trimmed(), r[1].toString(), r[2].toString(), r[3].toString()}).join(' ');
    // Unit prices: the amount over the quantity, without VAT by the article's rate.
    EXPECT_EQ(voci, QStringList({"B 2.000 10.00 12.20", "C 3.000 10.00 10.00"}));
    EXPECT_EQ(value("SELECT CAST(CAST(ESISTENZA AS NUMERIC(18,3)) AS VARCHAR(20)) FROM ARTICOLO_ESISTENZA WHERE "
                    "ID_ARTICOLO = 'B'"),
              "-2.000");
    EXPECT_EQ(value("SELECT COUNT(*) FROM VENDITA_MISURATORE"), "0");
    EXPECT_EQ(d.m_List->GetItemCount(), 0);

    // Again: nothing left to unload, no second document.
    m_boxes.Clear();
    EXPECT_EQ(d.OnSalva(), -1);
    EXPECT_EQ(m_boxes.LastText(), QStringLiteral("ATTENZIONE!\n\nNessuna vendita acquisita da scaricare."));
    EXPECT_EQ(value("SELECT COUNT(*) FROM DOCUMENTO"), "1");
}

TEST_F(CounterEcr, TheDepartmentSalesAndTheirTotals) {
    sql("INSERT INTO REPARTO (ID, DESCRIZIONE) VALUES ('04', 'Gastronomia')");
    sql("INSERT INTO VENDITA_REPARTO_MISURATORE (ID_REPARTO, QUANTITA, TOTALE_IVATO) VALUES ('04', '2', '9.9')");
    sql("INSERT INTO VENDITA_REPARTO_MISURATORE (ID_REPARTO, QUANTITA, TOTALE_IVATO) VALUES ('05', '1.5', '3')");
    CDlgVenditaRepartoMisuratore d(&m_host, &db());
    d.show();
    EXPECT_EQ(rows(*d.m_List), QStringList({"05 1.500 3.00", "04 2.000 9.90"}));
    EXPECT_EQ(d.m_List->GetItemText(1, 1), "Gastronomia");
    EXPECT_EQ(d.GetTotaleQuantita(), dec("3.5"));
    EXPECT_EQ(d.GetTotaleImporto(), dec("12.9"));
}

// The panel reads the register back on devsim and opens the window on its own connection.
TEST_F(CounterEcr, ThePanelOpensTheSalesItReadBack) {
    sql("INSERT INTO ARTICOLO (ID, CODICE_EAN, DESCRIZIONE) VALUES ('A1', '8001234567897', 'Tredici')");
    QStringList shown;
    CDatabase* connection = nullptr;
    leggiDalRegistratore({"800123456789,1,2,3,4,5,6,7,000002500,000000375"}, [&](CDlgVenditaMisuratore* w) {
        shown = rows(*w->m_List);
        connection = w->GetDatabase();
    });
    EXPECT_EQ(shown, QStringList({"A1 2.500 3.75"}));
    EXPECT_EQ(connection, &db());
}

// The register sells at prices with VAT: read back on devsim and unloaded from the window the
// panel opens, every sale becomes lines sold at their price with VAT (flag 2) that charge what
// the register did, never a price without VAT times the quantity a cent off it (2 x 8.00 at 10%
// was stored at 7.27 + VAT, 15.99). A sale no price gives back (three units for 10.00, sales at
// two prices added up) takes a second line for its last unit, or part of one.
TEST_F(CounterEcr, TheSalesUnloadedChargeWhatTheRegisterDid) {
    sql("UPDATE OR INSERT INTO IVA (CODICE, DESCRIZIONE, ALIQUOTA) VALUES ('10', 'Ridotta', '10') MATCHING "
        "(CODICE)");
    sql("UPDATE OR INSERT INTO IVA (CODICE, DESCRIZIONE, ALIQUOTA) VALUES ('4', 'Minima', '4') MATCHING "
        "(CODICE)");
    const struct Sale {
        const char* articolo;
        const char* iva;
        const char* quantita; // as the register writes them: 3 and 2 implied decimals
        const char* totale;
    } sales[] = {
        {"G1", "10", "000002000", "000001600"}, // 2 x 8.00
        {"G2", "22", "000003000", "000000750"}, // 3 x 2.50
        {"G3", "4", "000001000", "000000099"},  // 1 x 0.99
        {"G4", "10", "000007000", "000000805"}, // 7 x 1.15
        {"G5", "22", "000003000", "000001000"}, // 3 for 10.00
        {"G6", "10", "000002500", "000000376"}, // 2.5 kg for 3.76
    };
    QStringList vendite;
    for (int i = 0; i < int(std::size(sales)); ++i) {
        const QString codice = QStringLiteral("80000000001%1").arg(i);
        db().ExecuteSQL("INSERT INTO ARTICOLO (ID, CODICE_EAN, DESCRIZIONE, ID_IVA) VALUES (?, ?, ?, ?)",
                        {QString(sales[i].articolo),
                         codice + QLatin1Char(CEANCode::GetEAN13CheckDigit(codice)),
                         QString(sales[i].articolo), QString(sales[i].iva)});
        vendite << QStringLiteral("%1,1,2,3,4,5,6,7,%2,%3").arg(codice, sales[i].quantita, sales[i].totale);
    }
    long id = -1;
    Decimal mostrato;
    leggiDalRegistratore(vendite, [&](CDlgVenditaMisuratore* w) {
        mostrato = w->GetTotaleImporto();
        m_boxes.Answer(IDNO); // the document not shown
        id = w->OnSalva();
    });
    ASSERT_GE(id, 0) << m_boxes.LastText().toStdString();
    EXPECT_EQ(mostrato, dec("46.3"));
    // "article|flag|quantity|price with VAT|total of the line", as the stored document reads back.
    CDomainDocumentoMagazzino letto(&db());
    letto.Set_ID(id);
    ASSERT_TRUE(letto.DB_Load());
    QStringList voci;
    for (int i = 0; i < letto.Get_DETTAGLIO()->GetSize(); ++i) {
        const CDomainVoceDocumento& v = *letto.Get_DETTAGLIO()->GetAt(i);
        voci << QStringLiteral("%1|%2|%3|%4|%5")
                    .arg(v.Get_ID_ARTICOLO())
                    .arg(v.Get_SCONTA_IVA())
                    .arg(v.Get_QUANTITA().ToString2(LOCALE_INVARIANT, false),
                         v.Get_PREZZO_PZ_IVATO().ToString2(LOCALE_INVARIANT, false),
                         v.Get_TOTALE(Decimal(0)).ToString2(LOCALE_INVARIANT, false));
    }
    EXPECT_EQ(voci, QStringList({"G1|2|2.000|8.00|16.00", "G2|2|3.000|2.50|7.50", "G3|2|1.000|0.99|0.99",
                                 "G4|2|7.000|1.15|8.05", "G5|2|2.000|3.33|6.66", "G5|2|1.000|3.34|3.34",
                                 "G6|2|2.000|1.50|3.00", "G6|2|0.500|1.52|0.76"}));
    EXPECT_EQ(letto.Get_TOTALE(), dec("46.3"));
    EXPECT_EQ(letto.Get_TOTALE_NETTO_DOCUMENTO() + letto.Get_TOTALE_IVA(), dec("46.3"));
}

// A register records a sale by amount with no quantity (an RCH G2000 writes quantities in
// hundredths): read back beside a normal sale and unloaded with "Salva", its amount is in the
// document as an amount line that moves no stock, and only then are the records gone. The
// unloading charges every cent the register took.
TEST_F(CounterEcr, ASaleOfQuantityZeroIsUnloadedAsAnAmountLine) {
    const QString ean1 = QStringLiteral("800000000001"), ean2 = QStringLiteral("800000000002");
    for (const auto& [id, ean] : {std::pair{"R1", ean1}, std::pair{"R2", ean2}})
        db().ExecuteSQL("INSERT INTO ARTICOLO (ID, CODICE_EAN, DESCRIZIONE, ID_IVA, F_GESTISCI_GIACENZE) VALUES "
                        "(?, ?, ?, '22', 1)",
                        {QString::fromLatin1(id), ean + QLatin1Char(CEANCode::GetEAN13CheckDigit(ean)),
                         QStringLiteral("Articolo ") + QLatin1String(id)});
    long id = -1;
    QStringList mostrate;
    QStringList messaggi;
    leggiDaRch({rch("800000000001", "2440", "200"), rch("800000000002", "500", "0")},
               [&](CDlgVenditaMisuratore* w) {
                   mostrate = rows(*w->m_List);
                   m_boxes.Clear();
                   m_boxes.Answer(IDOK); // the amount line told
                   m_boxes.Answer(IDNO); // the document not shown
                   w->m_btnSalva->click();
                   messaggi = texts();
                   id = long(value("SELECT MAX(ID) FROM DOCUMENTO").toLongLong());
               });
    EXPECT_EQ(mostrate, QStringList({"R2 0.000 5.00", "R1 2.000 24.40"}));
    ASSERT_GT(id, 0) << messaggi.join('|').toStdString();
    EXPECT_EQ(messaggi, QStringList({"ATTENZIONE!\n\nVendite con quantità zero scaricate come righe d'importo, "
                                     "senza movimento di magazzino: R2.",
                                     "Visualizzare il documento di scarico creato?"}));
    CDomainDocumentoMagazzino letto(&db());
    letto.Set_ID(id);
    ASSERT_TRUE(letto.DB_Load());
    QStringList voci;
    for (int i = 0; i < letto.Get_DETTAGLIO()->GetSize(); ++i) {
        const CDomainVoceDocumento& v = *letto.Get_DETTAGLIO()->GetAt(i);
        voci << QStringLiteral("%1|%2|%3|%4|%5|%6")
                    .arg(v.Get_TIPO(), v.Get_ID_ARTICOLO(), v.Get_DESCRIZIONE(),
                         v.Get_QUANTITA().ToString2(LOCALE_INVARIANT, false),
                         v.Get_PREZZO_PZ_IVATO().ToString2(LOCALE_INVARIANT, false),
                         v.Get_TOTALE(Decimal(0)).ToString2(LOCALE_INVARIANT, false));
    }
    EXPECT_EQ(voci, QStringList({"A|R1|Articolo R1|2.000|12.20|24.40", "B||Articolo R2|1.000|5.00|5.00"}));
    EXPECT_EQ(letto.Get_TOTALE(), dec("29.4"));
    EXPECT_EQ(value("SELECT LIST(TRIM(ID_ARTICOLO) || ' ' || CAST(CAST(ESISTENZA AS NUMERIC(18,3)) AS "
                    "VARCHAR(20)), ',') FROM ARTICOLO_ESISTENZA WHERE ID_ARTICOLO IN ('R1', 'R2')"),
              "R1 -2.000");
    EXPECT_EQ(value("SELECT COUNT(*) FROM VENDITA_MISURATORE"), "0");
}

} // namespace counter_ecr_test
