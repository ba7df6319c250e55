// The partner and contact report filters: the condition they leave holds markers and the
// values travel apart, bound by the report engine; a few conditions run against the database
// to show that a typed "%" or "_" matches itself.
#include "partners/partners/CDlgParserAzienda.h"
#include "partners/partners/CDlgParserStampeContatto.h"

#include "CommercialFixture.h"
#include "controls/CExtComboBox.h"
#include "platform/CClock.h"
#include "reporting/CDorvoReportEx.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDateTime>
#include <QLineEdit>
#include <QSqlQuery>
#include <functional>
#include <memory>

namespace {

// Fills a report dialog's controls, calls OnOK and compares what it leaves behind: the condition
// text under "parametro" and the separate list from GetSQLWhereValues. The nth value belongs to
// the nth "?" of the condition, so the expected values are sequences whose order matters. SetUp
// gives each test the same lookup rows, and values() turns the list into one comparable string.
class ReportFilters : public CommercialFixture {
protected:
    void SetUp() override {
        CommercialFixture::SetUp();
        CClock::Reset();
        // The order matters: seat 20 names company 1 and collaborator 50 names seat 20, so the
        // later rows need the earlier ones. Collaborator 50 thus belongs to company 1, and 53,
        // through seat 23, to company 2. The partner types are inserted with ids 7, 3, 9, out of
        // alphabetical order, so a list sorted by description shows 3, 9, 7.
        for (const char* statement : {
                 "INSERT INTO TIPO_AZIENDA (ID, DESCRIZIONE) VALUES (7, 'Rivenditore')",
                 "INSERT INTO TIPO_AZIENDA (ID, DESCRIZIONE) VALUES (3, 'Artigiano')",
                 "INSERT INTO TIPO_AZIENDA (ID, DESCRIZIONE) VALUES (9, 'Grossista')",
                 "INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (1, 'Zeta', 'Zeta S.r.l.')",
                 "INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (2, 'Alfa', 'Alfa S.p.A.')",
                 "INSERT INTO ZONA_POSTALE (ID, NOME, CAP, IDPROVINCIA) VALUES (100, 'Sulmona', '67039', 66)",
                 "INSERT INTO SEDE_SOCIETA (ID, VIA, IDZONAPOSTALE, IDTIPOSEDE, IDSOCIETA, SEDEFATTURAZIONE) "
                 "VALUES (20, 'Via Roma 1', 100, 1, 1, 1)",
                 "INSERT INTO SEDE_SOCIETA (ID, VIA, IDZONAPOSTALE, IDTIPOSEDE, IDSOCIETA, SEDEFATTURAZIONE) "
                 "VALUES (23, 'Corso Italia 4', 100, 1, 2, 1)",
                 "INSERT INTO COLLABORATORE (ID, COGNOME, NOME, IDSEDESOCIETA) VALUES (50, 'Rossi', 'Ugo', "
                 "20)",
                 "INSERT INTO COLLABORATORE (ID, COGNOME, NOME, IDSEDESOCIETA) VALUES (53, 'Verdi', 'Ada', "
                 "23)",
                 "INSERT INTO TIPO_CONTATTO (ID, NOME) VALUES (1, 'Visita')",
                 "INSERT INTO AREA_CONTATTO (ID, NOME) VALUES (2, 'Acquisti')",
                 "INSERT INTO STATO_CONTATTO (ID, NOME) VALUES (4, 'Aperto')",
             })
            sql(QLatin1String(statement));
    }
    // "text" of the condition and its values as text ("a;b").
    template <class T> static QString values(const T& dialog) {
        QStringList out;
        // A QVariant holding a QDateTime converts to text with milliseconds, so date-times are
        // formatted here as plain ISO, such as 2026-03-31T23:59:59. An empty list joins to an
        // empty string, and so would a list holding one empty text.
        for (const QVariant& v : dialog.GetSQLWhereValues())
            out << (v.typeId() == QMetaType::QDateTime ? v.toDateTime().toString(Qt::ISODate) : v.toString());
        return out.join(';');
    }
};

} // namespace

TEST_F(ReportFilters, PartnerConditionHoldsMarkersAndTheValuesGoApart) {
    // The region id is read from the database, so the cases that use it cannot write it in the
    // table and have their expected values built in the loop.
    const long abruzzo = count("SELECT IDREGIONE FROM PROVINCIA WHERE ID = 66");
    const struct {
        const char* name;
        std::function<void(CDlgParserAzienda&)> fill;
        const char* where;
        const char* values;
        const char* param;
        const char* paramValue;
    } cases[] = {
        {"nothing", [](CDlgParserAzienda&) {}, "", "", "parametro", ""},
        {"region alone",
         [abruzzo](CDlgParserAzienda& d) {
             d.m_comboRegione->setCurrentIndex(d.m_comboRegione->findData(qlonglong(abruzzo)));
         },
         "WHERE  ( ID_REGIONE = ? ) ", "", "id_regione", ""},
        {"two types",
         [](CDlgParserAzienda& d) {
             // Rows are addressed by position: 0 is Artigiano with id 3 and 2 is Rivenditore with
             // id 7. Two checks give two markers inside IN and the values 3;7.
             d.m_listTipo.SetCheck(0, 1);
             d.m_listTipo.SetCheck(2, 1);
         },
         "WHERE  (IDAZIENDA IN ( SELECT DISTINCT ID_AZIENDA FROM AZIENDA_TIPO WHERE ID_TIPO_AZIENDA IN ( ?, "
         "? ) )) ",
         "3;7", "id_tipo_azienda", "3, 7"},
        {"info1 contains", [](CDlgParserAzienda& d) { d.m_editInfo[0]->setText(QStringLiteral("abc")); },
         "WHERE ( INFO1 LIKE ? ESCAPE '\\' )", "%abc%", "info1", "abc"},
        {"apostrophe",
         [](CDlgParserAzienda& d) { d.m_editRagioneSociale->setText(QStringLiteral("L'ACME")); },
         "WHERE ( RAGIONESOCIALE LIKE ? ESCAPE '\\' )", "%L'ACME%", "ragione_sociale", "L'ACME"},
        {"percent and underscore",
         [](CDlgParserAzienda& d) { d.m_editRagioneSociale->setText(QStringLiteral("50%_a\\")); },
         "WHERE ( RAGIONESOCIALE LIKE ? ESCAPE '\\' )", "%50\\%\\_a\\\\%", "ragione_sociale", "50%_a\\"},
        {"code, VAT number and region",
         [abruzzo](CDlgParserAzienda& d) {
             // The blanks around the code must be gone from both the bound value and the "id"
             // parameter. The VAT number keeps its leading zero. The values follow the order of
             // the conditions: code, VAT number, region.
             d.m_editCodice->setText(QStringLiteral(" 12 "));
             d.m_editPartitaIva->setText(QStringLiteral("01234567890"));
             d.m_comboRegione->setCurrentIndex(d.m_comboRegione->findData(qlonglong(abruzzo)));
         },
         "WHERE ( IDAZIENDA = ? ) AND ( PARTITAIVA = ? ) AND  ( ID_REGIONE = ? ) ", "", "id", "12"},
    };
    for (const auto& c : cases) {
        // A new dialog for each case keeps the checks and texts of one case out of the next.
        CDlgParserAzienda dialog(nullptr, &db());
        dialog.show();
        // The "two types" case picks rows by position, so a list of another length stops the test
        // here instead of checking other types. Artigiano on row 0 confirms the order by
        // description.
        ASSERT_EQ(dialog.m_listTipo.GetItemCount(), 3);
        EXPECT_EQ(dialog.m_listTipo.GetItemText(0, 0), QStringLiteral("Artigiano"));
        c.fill(dialog);
        dialog.OnOK();
        EXPECT_EQ(dialog.result(), IDOK) << c.name;
        EXPECT_EQ(dialog.GetParam("parametro"), QLatin1String(c.where)) << c.name;
        // Testing the first character tells an empty text from a filled one. The table's values
        // win when given; otherwise the case name selects the computed ones. If the region id were
        // 5, the last case would expect 12;01234567890;5.
        const QString expectedValues = *c.values                              ? QString::fromLatin1(c.values)
                                       : QByteArray(c.name) == "region alone" ? QString::number(abruzzo)
                                       : QByteArray(c.name) == "code, VAT number and region"
                                           ? QStringLiteral("12;01234567890;%1").arg(abruzzo)
                                           : QString();
        EXPECT_EQ(values(dialog), expectedValues) << c.name;
        const QString param = *c.paramValue ? QString::fromLatin1(c.paramValue) : expectedValues;
        EXPECT_EQ(dialog.GetParam(QLatin1String(c.param)), param) << c.name;
    }
    // The codes are numbers: a typed numeric code is bound as one, letters are refused.
    CDlgParserAzienda dialog(nullptr, &db());
    dialog.show();
    // The text starts with digits, so a conversion that stopped at the first other character would
    // accept 12. The whole text has to be refused, with the dialog still open and no condition
    // stored.
    dialog.m_editCodice->setText(QStringLiteral("12 OR 1=1"));
    dialog.OnOK();
    EXPECT_EQ(m_boxes.LastText(), QStringLiteral("Il codice del soggetto deve essere un numero intero."));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.GetParam("parametro").isEmpty());
}

TEST_F(ReportFilters, EscapedTextsMatchThemselvesAndTheReportBindsTheValues) {
    // The names come in pairs that differ just where a wildcard would match. An unescaped "50%"
    // would also find SCONTO 500, and an unescaped "A_B" would also find AXB.
    for (const char* name : {"SCONTO 50%", "SCONTO 500", "A_B", "AXB", "L'ACME"})
        db().ExecuteSQL("INSERT INTO AZIENDA (RAGIONESOCIALE) VALUES (?)", {QString::fromLatin1(name)});
    // Runs the typed text through the same LIKE form that the dialog writes. The ESCAPE clause
    // must name the backslash that Contiene puts in; without it the backslash would not be read as
    // an escape. The checks inside are EXPECT because ASSERT returns without a value and cannot be
    // used in a lambda that returns a list.
    auto matches = [this](const QString& typed) {
        QSqlQuery q(db().Connection());
        q.prepare("SELECT RAGIONESOCIALE FROM AZIENDA WHERE RAGIONESOCIALE LIKE ? ESCAPE '\\' ORDER BY 1");
        q.addBindValue(CDlgParserAzienda::Contiene(typed));
        EXPECT_TRUE(q.exec());
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        return out;
    };
    EXPECT_EQ(matches("50%"), QStringList{"SCONTO 50%"});
    EXPECT_EQ(matches("A_B"), QStringList{"A_B"});
    EXPECT_EQ(matches("L'A"), QStringList{"L'ACME"});

    // The engine puts the condition in as text and its values behind the markers, in order,
    // among the statement's own references.
    CDorvoReportEx report;
    report.SetParam("parametro", "WHERE ( IDAZIENDA = ? ) AND ( RAGIONESOCIALE LIKE ? ESCAPE '\\' )");
    // These two values serve the two markers inside the condition text above, so their number and
    // order have to agree with it.
    report.SetParametroValues({12, QStringLiteral("%a%")});
    report.SetParam("p_anno", "2026");
    QVariantList bound;
    // Replacing @parametro brings in two markers, and @p_anno becomes a third after them. The list
    // must therefore be 12, %a%, 2026: collecting the year first would bind it to IDAZIENDA.
    const QString sql = report.BindReferences("SELECT X FROM T @parametro AND ANNO = @p_anno", bound);
    EXPECT_EQ(sql, QStringLiteral("SELECT X FROM T WHERE ( IDAZIENDA = ? ) AND ( RAGIONESOCIALE LIKE ? "
                                  "ESCAPE '\\' ) AND ANNO = ?"));
    EXPECT_EQ(bound, (QVariantList{12, QStringLiteral("%a%"), QStringLiteral("2026")}));
}

TEST_F(ReportFilters, ContactConditionFollowsTheEnableBits) {
    // The enable bits and the company are set before show(), so they are in place when the dialog
    // prepares its controls.
    auto open = [this](unsigned long flags) {
        auto dialog = std::make_unique<CDlgParserStampeContatto>(nullptr, &db());
        dialog->SetEnableFlag(flags);
        dialog->m_beanSocieta.SetID(1);
        dialog->show();
        return dialog;
    };
    // The checks below tie 128 to the starting date and 16384 to the state combo. The expression
    // all & ~128UL clears that one bit and leaves the others on.
    const unsigned long all = 2 | 4 | 8 | 16 | 32 | 64 | 128 | 256 | 16384;
    const QDate dal(2026, 3, 1);
    const QDate al(2026, 3, 31);
    // Selecting a combo entry from code does not emit the signal of a user's choice, so each
    // selection is followed by an explicit Memorizza on the matching bean.
    auto fillAll = [&](CDlgParserStampeContatto& d) {
        d.m_comboCollaboratore->setCurrentIndex(d.m_comboCollaboratore->findData(qlonglong(50)));
        d.m_beanCollaboratore.Memorizza();
        d.SetAzienda(12, QStringLiteral("ACME"));
        d.SetPersona(7, QStringLiteral("7 - Rossi Mario"));
        d.m_comboTipo->setCurrentIndex(d.m_comboTipo->findData(qlonglong(1)));
        d.m_beanTipo.Memorizza();
        d.m_comboArea->setCurrentIndex(d.m_comboArea->findData(qlonglong(2)));
        d.m_beanArea.Memorizza();
        d.m_comboStato->setCurrentIndex(d.m_comboStato->findData(qlonglong(4)));
        d.m_beanStato.Memorizza();
        d.SetProbabilita(QStringLiteral("50"));
        d.m_dateDal->setDate(dal);
        d.m_checkDal->setChecked(true);
        d.m_dateAl->setDate(al);
        d.m_checkAl->setChecked(true);
    };
    // The condition puts state before area, although fillAll sets area first, so the values after
    // the person read 1 (type), 4 (state), 2 (area), 50 (probability). The range runs from
    // 00:00:00 on the first day to 23:59:59 on the last, which keeps the whole last day in. With
    // bit 7 off, the marker and its value go together: ten values become nine.
    const struct {
        const char* name;
        unsigned long flags;
        bool fill;
        const char* where;
        const char* values;
    } cases[] = {
        {"no choice", all, false, "WHERE  ( IDSOCIETA = ? ) ", "1"},
        {"every choice", all, true,
         "WHERE  ( IDSOCIETA = ? )  AND ( IDCOLLABORATORE1 = ? )  AND ( IDAZIENDA = ? )  AND ( IDPERSONA = ? "
         ")  AND "
         "( IDTIPOCONTATTO = ? )  AND ( IDSTATOCONTATTO = ? )  AND ( IDAREACONTATTO = ? )  AND ( PROBABILITA "
         "= ? )  "
         "AND ( DATACONTATTO >= ? )  AND ( DATACONTATTO <= ? ) ",
         "1;50;12;7;1;4;2;50;2026-03-01T00:00:00;2026-03-31T23:59:59"},
        {"nothing enabled", 0, true, "WHERE  ( IDSOCIETA = ? ) ", "1"},
        {"bit 7 off", all & ~128UL, true,
         "WHERE  ( IDSOCIETA = ? )  AND ( IDCOLLABORATORE1 = ? )  AND ( IDAZIENDA = ? )  AND ( IDPERSONA = ? "
         ")  AND "
         "( IDTIPOCONTATTO = ? )  AND ( IDSTATOCONTATTO = ? )  AND ( IDAREACONTATTO = ? )  AND ( PROBABILITA "
         "= ? )  "
         "AND ( DATACONTATTO <= ? ) ",
         "1;50;12;7;1;4;2;50;2026-03-31T23:59:59"},
    };
    for (const auto& c : cases) {
        auto dialog = open(c.flags);
        EXPECT_EQ(dialog->m_dateDal->date(), CClock::Now().date()) << c.name;
        EXPECT_FALSE(dialog->m_checkDal->isChecked()) << c.name;
        // The parentheses are needed because != binds tighter than &; without them the mask would
        // be 128 != 0, which is 1.
        EXPECT_EQ(dialog->m_checkDal->isEnabled(), (c.flags & 128) != 0) << c.name;
        EXPECT_EQ(dialog->m_comboStato->isEnabled(), (c.flags & 16384) != 0) << c.name;
        // The type combo stays usable even with flags 0, yet that case expects no type condition
        // although a type was chosen. An enabled control is therefore no proof that its choice
        // reaches the condition.
        EXPECT_TRUE(dialog->m_comboTipo->isEnabled()) << c.name;
        if (c.fill)
            fillAll(*dialog);
        dialog->OnOK();
        EXPECT_EQ(dialog->result(), IDOK) << c.name;
        EXPECT_EQ(dialog->GetParam("parametro"), QLatin1String(c.where)) << c.name;
        EXPECT_EQ(values(*dialog), QLatin1String(c.values)) << c.name;
        EXPECT_EQ(dialog->GetParam("id_societa"), QStringLiteral("1")) << c.name;
        // The report parameters hold the same limits as text with a blank between date and time,
        // unlike the "T" in the values helper's format.
        if (QByteArray(c.name) == "every choice") {
            EXPECT_EQ(dialog->GetParam("data_contatto_dal"), QStringLiteral("2026-03-01 00:00:00"));
            EXPECT_EQ(dialog->GetParam("data_contatto_al"), QStringLiteral("2026-03-31 23:59:59"));
            EXPECT_EQ(dialog->GetParam("id_collaboratore"), QStringLiteral("50"));
        }
    }

    // Changing the company empties the collaborator and lists the new company's.
    auto dialog = open(all);
    dialog->m_comboCollaboratore->setCurrentIndex(dialog->m_comboCollaboratore->findData(qlonglong(50)));
    dialog->m_beanCollaboratore.Memorizza();
    dialog->m_comboSocieta->setCurrentIndex(dialog->m_comboSocieta->findData(qlonglong(2)));
    // The handler is called directly because the index was changed from code. Collaborator 50
    // works at a seat of company 1 and 53 at one of company 2, so the first must leave the combo
    // and the second appear.
    dialog->OnSocietaChanged();
    EXPECT_EQ(dialog->m_beanCollaboratore.GetID(), -1);
    EXPECT_EQ(dialog->m_comboCollaboratore->findData(qlonglong(50)), -1);
    EXPECT_GE(dialog->m_comboCollaboratore->findData(qlonglong(53)), 0);
    dialog->OnOK();
    EXPECT_EQ(values(*dialog), QStringLiteral("2"));
}
