/*
 * Describes the two state tables as SRefTable data, from which the generic list and form classes
 * work. Stato fills in what both have in common; StatoComanda and StatoTavolo add the table name,
 * the recordset factory, the field bindings and the ids of their windows. Each description is
 * built once, at the first call, and then handed out by reference. The ids that must not be
 * deleted are decided here as well, and the dialogs ask before they delete.
 */
#include "restaurant/states/StatiRistorante.h"

#include "controls/CDorvoListColumnInfo.h"
#include "controls/ListViewTypes.h"
#include "restaurant/CStatoComandaSet.h"
#include "restaurant/CStatoTavoloSet.h"

namespace {

// Gives every recordset class a factory of the one signature that SRefTable::makeSet holds. The
// set comes from new as a raw pointer.
template <class TSet> CRecordset* MakeStatoSet(CDatabase* database) {
    return new TSet(database);
}

// A state table: a generated key, one upper-case description of at most 150 characters, one
// list column.
SRefTable Stato(const QString& table, CRecordset* (*makeSet)(CDatabase*), QList<SRefTable::SBinding> bindings,
                UINT listTemplate, const QString& listCaption, UINT formTemplate, const QString& formCaption,
                int descriptionId) {
    SRefTable t;
    t.table = table;
    t.key = SRefTable::eGeneratedKey;
    t.makeSet = makeSet;
    t.bindings = std::move(bindings);
    t.listTemplate = listTemplate;
    t.listCaption = listCaption;
    t.formTemplate = formTemplate;
    t.formCaption = formCaption;
    // The mark, question and choice columns are all index 0, since the list has just the one
    // column.
    t.markColumn = 0;
    t.sortMark = SRefTable::eFixed;
    t.columns = {{QStringLiteral("Descrizione"), 240, LVCFMT_LEFT, CDorvoListColumnInfo::eText,
                  QStringLiteral("DESCRIZIONE")}};
    // The limit of 150 is the one CDlgSala sets for a room's description too.
    SRefTable::SField description{QStringLiteral("Descrizione"), QStringLiteral("DESCRIZIONE"), 150, descriptionId};
    description.colour = SRefTable::eMandatory;
    description.upperCase = true;
    t.fields = {description};
    t.refresh = SRefTable::eRow;
    t.deleteQuestion = QStringLiteral("Eliminare lo stato \"%1\"?");
    t.questionColumn = 0;
    t.listError = SRefTable::eText;
    t.formError = SRefTable::eText;
    // A state deleted by another user while its form was open is said so, not saved.
    t.missingUpdate = SRefTable::eMissingWarn;
    t.choiceTextColumn = 0;
    return t;
}

} // namespace

namespace StatiRistorante {

const SRefTable& StatoComanda() {
    // Each binding returns the address of a member as void*, so its value kind must match the
    // member's type. The casts inside are right only while makeSet creates the same class, here
    // CStatoComandaSet; a change to one needs a change to the other.
    static const SRefTable t = Stato(
        QStringLiteral("STATO_COMANDA"), &MakeStatoSet<CStatoComandaSet>,
        {{QStringLiteral("ID"), SRefTable::eValueLong,
          [](CRecordset& rs) -> void* { return &static_cast<CStatoComandaSet&>(rs).m_ID; }},
         {QStringLiteral("DESCRIZIONE"), SRefTable::eValueText,
          [](CRecordset& rs) -> void* { return &static_cast<CStatoComandaSet&>(rs).m_DESCRIZIONE; }}},
        12015, QStringLiteral("stato comanda/stati comanda/uno"), 12013, QStringLiteral("stato comanda"), 12173);
    return t;
}

const SRefTable& StatoTavolo() {
    // ICONA is bound to the record but is not among the fields Stato lists, so no text field
    // stands for it. CDlgStatoTavolo carries it between the record and its icon button in
    // ReadRecord and WriteRecord.
    static const SRefTable t = Stato(
        QStringLiteral("STATO_TAVOLO"), &MakeStatoSet<CStatoTavoloSet>,
        {{QStringLiteral("ID"), SRefTable::eValueLong,
          [](CRecordset& rs) -> void* { return &static_cast<CStatoTavoloSet&>(rs).m_ID; }},
         {QStringLiteral("DESCRIZIONE"), SRefTable::eValueText,
          [](CRecordset& rs) -> void* { return &static_cast<CStatoTavoloSet&>(rs).m_DESCRIZIONE; }},
         {QStringLiteral("ICONA"), SRefTable::eValueLong,
          [](CRecordset& rs) -> void* { return &static_cast<CStatoTavoloSet&>(rs).m_ICONA; }}},
        12010, QStringLiteral("stato tavolo/stati tavolo/uno"), 12009, QStringLiteral("stato tavolo"), 12138);
    return t;
}

bool IsStatoComandaFisso(long id) {
    return id == 1 || id == 2;
}

bool IsStatoTavoloFisso(long id) {
    // The fixed ids are not a range: state 4 can be deleted although 5 cannot.
    return id == 1 || id == 2 || id == 3 || id == 5;
}

QString StatoFissoMessage(const QString& descrizione) {
    return QStringLiteral("ATTENZIONE!\n\nLo stato \"%1\" è usato dal programma e non può essere eliminato.")
        .arg(descrizione);
}

} // namespace StatiRistorante
