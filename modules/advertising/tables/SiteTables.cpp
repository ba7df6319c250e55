/*
 * Describes each reference table once, as data from which the common list and form build
 * themselves. SiteTable sets what all of them share; DescriptionTable adds one text column with
 * its field, and WithFlag a flag to both. The public functions combine these helpers and change
 * single settings where a table differs. Each result is built at the first call and then shared by
 * reference, so the list and form of a table read the same object.
 */
#include "advertising/tables/SiteTables.h"

#include "advertising/CCategoriaImpiantoSet.h"
#include "advertising/CCausaleMovimentoImpiantoSet.h"
#include "advertising/CCircuitoImpiantoSet.h"
#include "advertising/CMezzoPubblicitarioSet.h"
#include "advertising/CStatoImpiantoSet.h"
#include "advertising/CStatoMovimentoImpiantoSet.h"
#include "advertising/CZonaSet.h"
#include "controls/CDorvoListColumnInfo.h"
#include "controls/ListViewTypes.h"

namespace {

// One instance per recordset class gives a plain function pointer that fits makeSet. The set comes
// from new and is not deleted here, so releasing it falls to whoever calls the pointer.
template <class TSet> CRecordset* NewSiteSet(CDatabase* database) {
    return new TSet(database);
}

const QString kSiteDescrizione = QStringLiteral("DESCRIZIONE");

SRefTable::SColumn SiteColumn(const QString& title, int width, const QString& source, int format,
                              SRefTable::ECell cell) {
    return {title, width, format, CDorvoListColumnInfo::eText, source, cell};
}

SRefTable::SColumn SiteFlagColumn(const QString& title, int width, const QString& source) {
    return SiteColumn(title, width, source, LVCFMT_CENTER, SRefTable::eCellFlag);
}

// A text field gets 255 as its third value and a flag 0. upperCase is set afterwards because the
// braces fill just the first five members.
SRefTable::SField SiteField(const QString& label, const QString& column, int id, SRefTable::EField kind,
                            bool upperCase) {
    SRefTable::SField f{label, column, kind == SRefTable::eFieldFlag ? 0 : 255, id, kind};
    f.upperCase = upperCase;
    return f;
}

// What the reference tables of the sites and of their movements share: a key from the
// table's generator, the rows read by description and appended unsorted after an insert, the
// row's own question before a delete and a word when a row is gone or none is selected.
SRefTable SiteTable(const QString& table, const QString& generator, CRecordset* (*makeSet)(CDatabase*),
                    QList<SRefTable::SBinding> bindings, UINT listTemplate, const QString& listCaption,
                    UINT formTemplate, const QString& formCaption) {
    SRefTable t;
    t.table = table;
    t.key = SRefTable::eGeneratedKey;
    t.keyGenerator = generator;
    t.makeSet = makeSet;
    t.bindings = std::move(bindings);
    t.listTemplate = listTemplate;
    t.listCaption = listCaption;
    t.formTemplate = formTemplate;
    t.formCaption = formCaption;
    // Every table built here therefore needs a DESCRIZIONE column, since the rows are read in its
    // order.
    t.order = kSiteDescrizione;
    // Column 0 is the description in all these lists, which is also the column of the order above;
    // a new first column would break that match.
    t.markColumn = 0;
    t.sortMark = SRefTable::eKeep;
    t.deleteQuestion = QStringLiteral("Eliminare l'elemento selezionato?");
    t.missingDeleteWarns = true;
    t.missingDeleteNotFound = true;
    t.missingUpdate = SRefTable::eMissingWarn;
    return t;
}

// A table of a description (typed in capitals) and, where it has one, a flag.
SRefTable DescriptionTable(const QString& table, const QString& generator, CRecordset* (*makeSet)(CDatabase*),
                           QList<SRefTable::SBinding> bindings, UINT listTemplate, const QString& listCaption,
                           UINT formTemplate, const QString& formCaption) {
    SRefTable t = SiteTable(table, generator, makeSet, std::move(bindings), listTemplate, listCaption,
                            formTemplate, formCaption);
    t.columns = {
        SiteColumn(QStringLiteral("Descrizione"), 256, kSiteDescrizione, LVCFMT_LEFT, SRefTable::eCellText)};
    // The control number is derived from the form template: 22110 gives 22111 for the description
    // of a category. The number after it is left for a flag.
    t.fields = {SiteField(QStringLiteral("Descrizione"), kSiteDescrizione, formTemplate + 1,
                          SRefTable::eFieldText, true)};
    t.refresh = SRefTable::eRowLast;
    t.showAfter = SRefTable::eShowNothing;
    t.listError = SRefTable::eText;
    t.formError = SRefTable::eText;
    // The text handed back for a chosen row comes from column 0, the description. The causals do
    // not set this, and their list offers the chosen key alone.
    t.choiceTextColumn = 0;
    t.noSelection = SRefTable::eListSays;
    return t;
}

// Works on its own copy and appends, so the flag follows the description in the list and in the
// form. It relies on formTemplate being set already: 22130 gives control 22132, next to 22131 for
// the description.
SRefTable WithFlag(SRefTable t, const QString& title, int width, const QString& column,
                   const QString& label) {
    t.columns.append(SiteFlagColumn(title, width, column));
    t.fields.append(SiteField(label, column, t.formTemplate + 2, SRefTable::eFieldFlag, false));
    return t;
}

} // namespace

namespace SiteTables {

const SRefTable& CategoriaImpianto() {
    // Initialised once, at the first call, even with several threads, and alive until the program
    // ends, so callers may keep the reference. The list caption holds singular, plural and article
    // parted by slashes; the form caption is the singular alone.
    static const SRefTable t =
        DescriptionTable(QStringLiteral("CATEGORIA_IMPIANTO"), QStringLiteral("GET_ID_CATEGORIA_IMPIANTO"),
                         &NewSiteSet<CCategoriaImpiantoSet>,
                         {REF_LONG(CCategoriaImpiantoSet, ID), REF_TEXT(CCategoriaImpiantoSet, DESCRIZIONE)},
                         22100, QStringLiteral("categoria impianto/categorie impianto/una"), 22110,
                         QStringLiteral("categoria impianto"));
    return t;
}

const SRefTable& CircuitoImpianto() {
    static const SRefTable t = DescriptionTable(
        QStringLiteral("CIRCUITO_IMPIANTO"), QStringLiteral("GET_ID_CIRCUITO_IMPIANTO"),
        &NewSiteSet<CCircuitoImpiantoSet>,
        {REF_LONG(CCircuitoImpiantoSet, ID), REF_TEXT(CCircuitoImpiantoSet, DESCRIZIONE)}, 22101,
        QStringLiteral("circuito impianto/circuiti impianto/un"), 22120, QStringLiteral("circuito impianto"));
    return t;
}

const SRefTable& MezzoPubblicitario() {
    // The flag's name appears twice and must agree: REF_LONG binds it to the recordset, and
    // WithFlag names it as the source of the column and the field.
    static const SRefTable t = WithFlag(
        DescriptionTable(QStringLiteral("MEZZO_PUBBLICITARIO"), QStringLiteral("GET_ID_MEZZO_PUBBLICITARIO"),
                         &NewSiteSet<CMezzoPubblicitarioSet>,
                         {REF_LONG(CMezzoPubblicitarioSet, ID), REF_TEXT(CMezzoPubblicitarioSet, DESCRIZIONE),
                          REF_LONG(CMezzoPubblicitarioSet, F_QUATTORDICINA)},
                         22102, QStringLiteral("mezzo pubblicitario/mezzi pubblicitari/un"), 22130,
                         QStringLiteral("mezzo pubblicitario")),
        QStringLiteral("Quattordicina"), 100, QStringLiteral("F_QUATTORDICINA"),
        QStringLiteral("Gestione con quattordicina"));
    return t;
}

const SRefTable& StatoImpianto() {
    static const SRefTable t =
        WithFlag(DescriptionTable(QStringLiteral("STATO_IMPIANTO"), QStringLiteral("GET_ID_STATO_IMPIANTO"),
                                  &NewSiteSet<CStatoImpiantoSet>,
                                  {REF_LONG(CStatoImpiantoSet, ID), REF_TEXT(CStatoImpiantoSet, DESCRIZIONE),
                                   REF_LONG(CStatoImpiantoSet, F_DISPONIBILE)},
                                  22103, QStringLiteral("stato impianto/stati impianto/un"), 22140,
                                  QStringLiteral("stato impianto")),
                 QStringLiteral("Disponibile"), 60, QStringLiteral("F_DISPONIBILE"),
                 QStringLiteral("Impianto disponibile"));
    return t;
}

const SRefTable& StatoMovimentoImpianto() {
    // The generator's name is cut: the table's is too long for "GET_ID_" before it.
    static const SRefTable t = WithFlag(
        DescriptionTable(
            QStringLiteral("STATO_MOVIMENTO_IMPIANTO"), QStringLiteral("GET_ID_STATO_MOVIMENTO_IMP"),
            &NewSiteSet<CStatoMovimentoImpiantoSet>,
            {REF_LONG(CStatoMovimentoImpiantoSet, ID), REF_TEXT(CStatoMovimentoImpiantoSet, DESCRIZIONE),
             REF_LONG(CStatoMovimentoImpiantoSet, F_APERTA)},
            22104, QStringLiteral("stato movimento impianto/stati movimento impianto/un"), 22150,
            QStringLiteral("stato movimento impianto")),
        QStringLiteral("Aperta"), 100, QStringLiteral("F_APERTA"),
        QStringLiteral("Considera movimento aperto"));
    return t;
}

const SRefTable& CausaleMovimentoImpianto() {
    // The lambda runs at once and allows the settings to be changed before the result becomes
    // const. It starts from SiteTable, so the refresh, error and selection settings that
    // DescriptionTable would give are set here.
    static const SRefTable t = [] {
        SRefTable t = SiteTable(
            QStringLiteral("CAUSALE_MOVIMENTO_IMPIANTO"), QStringLiteral("GET_ID_CAUSALE_MOVIMENTO_IMP"),
            &NewSiteSet<CCausaleMovimentoImpiantoSet>,
            {REF_LONG(CCausaleMovimentoImpiantoSet, ID), REF_TEXT(CCausaleMovimentoImpiantoSet, DESCRIZIONE),
             REF_TEXT(CCausaleMovimentoImpiantoSet, MODELLO),
             REF_LONG(CCausaleMovimentoImpiantoSet, F_QUANTITA_EVASA),
             REF_LONG(CCausaleMovimentoImpiantoSet, F_QUANTITA_DA_EVADERE),
             REF_LONG(CCausaleMovimentoImpiantoSet, F_PREZZO),
             REF_LONG(CCausaleMovimentoImpiantoSet, F_STATO),
             REF_LONG(CCausaleMovimentoImpiantoSet, F_MOVIMENTA_PRENOTAZIONI)},
            22105, QStringLiteral("causale movimento impianto/causali movimento impianto/una"), 22160,
            QStringLiteral("causale movimento impianto"));
        t.columns = {
            SiteColumn(QStringLiteral("Descrizione"), 150, kSiteDescrizione, LVCFMT_LEFT,
                       SRefTable::eCellText),
            SiteColumn(QStringLiteral("Modello"), 120, QStringLiteral("MODELLO"), LVCFMT_LEFT,
                       SRefTable::eCellText),
            SiteFlagColumn(QStringLiteral("Qta da ev"), 60, QStringLiteral("F_QUANTITA_DA_EVADERE")),
            SiteFlagColumn(QStringLiteral("Qta ev"), 60, QStringLiteral("F_QUANTITA_EVASA")),
            SiteFlagColumn(QStringLiteral("Prezzo"), 60, QStringLiteral("F_PREZZO")),
            SiteFlagColumn(QStringLiteral("Stato"), 60, QStringLiteral("F_STATO")),
            SiteFlagColumn(QStringLiteral("Prenotazioni"), 60, QStringLiteral("F_MOVIMENTA_PRENOTAZIONI"))};
        // Columns and fields find their data by name, so their orders may differ: the list shows
        // the quantity to fulfil first, the form the fulfilled one. The controls run from 22161 to
        // 22167, the template 22160 plus one to seven.
        t.fields = {
            SiteField(QStringLiteral("Descrizione"), kSiteDescrizione, 22161, SRefTable::eFieldText, true),
            SiteField(QStringLiteral("Modello"), QStringLiteral("MODELLO"), 22162, SRefTable::eFieldText,
                      false),
            SiteField(QStringLiteral("Mostra quantità evasa"), QStringLiteral("F_QUANTITA_EVASA"), 22163,
                      SRefTable::eFieldFlag, false),
            SiteField(QStringLiteral("Mostra quantità da evadere"), QStringLiteral("F_QUANTITA_DA_EVADERE"),
                      22164, SRefTable::eFieldFlag, false),
            SiteField(QStringLiteral("Mostra prezzo"), QStringLiteral("F_PREZZO"), 22165,
                      SRefTable::eFieldFlag, false),
            SiteField(QStringLiteral("Mostra stato movimento"), QStringLiteral("F_STATO"), 22166,
                      SRefTable::eFieldFlag, false),
            SiteField(QStringLiteral("Movimenta prenotazioni"), QStringLiteral("F_MOVIMENTA_PRENOTAZIONI"),
                      22167, SRefTable::eFieldFlag, false)};
        // Meant for F_MOVIMENTA_PRENOTAZIONI, which must stay the last field: one added after it
        // would take the tip.
        t.fields.last().toolTip =
            QStringLiteral("I movimenti di questa causale movimentano le prenotazioni degli impianti");
        // A new causal comes first; the load keeps the order it read, the refresh sorts.
        t.refresh = SRefTable::eRow;
        // Replaces the eKeep set by SiteTable.
        t.sortMark = SRefTable::eNoMark;
        t.showAfter = SRefTable::eShowNothing;
        t.listError = SRefTable::eExplained;
        t.formError = SRefTable::eExplained;
        t.noSelection = SRefTable::eListIsSilent;
        return t;
    }();
    return t;
}

const SRefTable& Zona() {
    static const SRefTable t = [] {
        // The list template is the higher number here, 22310 against 22300 for the form, so the
        // description control becomes 22301.
        SRefTable t = DescriptionTable(QStringLiteral("ZONA"), QStringLiteral("GET_ID_ZONA"), &NewSiteSet<CZonaSet>,
                                       {REF_LONG(CZonaSet, ID), REF_TEXT(CZonaSet, DESCRIZIONE)}, 22310,
                                       QStringLiteral("zona/zone/una"), 22300, QStringLiteral("zona"));
        // The description as typed, the empty one too.
        t.fields.first().upperCase = false;
        // This and the next line replace the eText that DescriptionTable sets, giving the zones
        // the same error setting as the causals.
        t.listError = SRefTable::eExplained;
        t.formError = SRefTable::eExplained;
        // Modify, show and delete need a selected row: the framework says so.
        t.noSelection = SRefTable::eFrameworkSays;
        return t;
    }();
    return t;
}

} // namespace SiteTables
