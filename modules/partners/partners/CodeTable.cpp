/*
 * Each accessor builds one table's description on its first call, in a function-local static, and
 * returns a reference to that same object from then on. Simple fills in the usual shape: a numeric
 * key, one text column and rows sorted by that text. Accessors whose table differs call it inside
 * a lambda and overwrite single fields before the static is complete, so callers only ever see a
 * finished, constant description.
 */
#include "partners/partners/CodeTable.h"

#include "controls/CDorvoListColumnInfo.h"
#include "controls/ListViewTypes.h"

namespace {

// These are built with the file's other statics, so an accessor must not be called from another
// file's static initialiser, where they may still be empty.
const QString kNome = QStringLiteral("NOME");
const QString kDescrizione = QStringLiteral("DESCRIZIONE");
const QString kAsk = QStringLiteral("Eliminare l'elemento selezionato ?");
const QString kAskNoBlank = QStringLiteral("Eliminare l'elemento selezionato?");

// The heading is Nome whatever the text column is called, so TIPO_AZIENDA shows its DESCRIZIONE
// under it.
SCodeTable::SColumn NameColumn(int width) {
    return {QStringLiteral("Nome"), width, LVCFMT_LEFT, CDorvoListColumnInfo::eText, SCodeTable::eCellText};
}

// The only columns with an eCellCode cell, which is the cell needsCode refers to; the accessors
// that use them therefore also set needsCode and sort by ID.
QList<SCodeTable::SColumn> CodeColumns(int descriptionFormat) {
    return {
        {QStringLiteral("Codice"), 100, LVCFMT_RIGHT, CDorvoListColumnInfo::eInteger, SCodeTable::eCellCode},
        {QStringLiteral("Descrizione"), 300, descriptionFormat, CDorvoListColumnInfo::eText,
         SCodeTable::eCellText}};
}

// SCodeTable gives textKey, textLimit, upperCase, the two templates and choice no initial value,
// so all of them must be set here. A new field of that kind needs a line here too, or it would
// hold an indeterminate value.
SCodeTable Simple(const QString& table, const QString& column, int limit, bool upper, UINT listTemplate,
                  const QString& listCaption, UINT formTemplate, const QString& formCaption,
                  const QString& label, int width, SCodeTable::EChoice choice, QList<SCodeTable::SUse> uses) {
    SCodeTable t;
    t.table = table;
    t.textKey = false;
    t.textColumn = column;
    t.textLimit = limit;
    t.upperCase = upper;
    t.listTemplate = listTemplate;
    t.listCaption = listCaption;
    t.formTemplate = formTemplate;
    t.formCaption = formCaption;
    t.fieldLabel = label;
    t.columns = {NameColumn(width)};
    t.sort = column;
    t.choice = choice;
    t.deleteQuestion = kAsk;
    t.uses = std::move(uses);
    return t;
}

} // namespace

const SCodeTable& SCodeTable::TipoRecapito() {
    static const SCodeTable t = [] {
        // This t is a separate, writable object that shadows the static. Its value becomes the
        // constant one when the lambda returns, and C++ runs that initialisation only once, even
        // with several threads.
        SCodeTable t = Simple(QStringLiteral("TIPO_RECAPITO"), kNome, 50, true, 5467,
                              QStringLiteral("tipo recapito/tipi recapito/un"), 5460,
                              QStringLiteral("Tipo Recapito"), QStringLiteral("Nome"), 240, eName,
                              {{QStringLiteral("RECAPITO"), QStringLiteral("IDTIPORECAPITO")}});
        t.deleteQuestion = kAskNoBlank;
        t.smallStrip = 11356;
        t.largeStrip = 11354;
        t.noIcon = 0;
        t.channelSwitches = true;
        return t;
    }();
    return t;
}

const SCodeTable& SCodeTable::TipoAzienda() {
    static const SCodeTable t =
        Simple(QStringLiteral("TIPO_AZIENDA"), kDescrizione, 100, false, 5531,
               QStringLiteral("tipo soggetto/tipi soggetto/un"), 5532, QStringLiteral("Tipo Soggetto"),
               QStringLiteral("Descrizione"), 240, eNameAndId,
               {{QStringLiteral("AZIENDA_TIPO"), QStringLiteral("ID_TIPO_AZIENDA")}});
    return t;
}

const SCodeTable& SCodeTable::FormaGiuridica() {
    static const SCodeTable t = [] {
        SCodeTable t = Simple(QStringLiteral("FORMA_GIURIDICA"), kNome, 50, true, 5449,
                              QStringLiteral("forma giuridica/forme giuridiche/una"), 5446,
                              QStringLiteral("Forma Giuridica"), QStringLiteral("Nome"), 200, eName,
                              {{QStringLiteral("AZIENDA"), QStringLiteral("IDFORMAGIURIDICA")}});
        // The key column holds digits as text: id 12 is bound as "12" when the row is opened, but
        // as the number 12 when AZIENDA is searched for it.
        t.textKey = true;
        return t;
    }();
    return t;
}

// UsedBy tries the uses in this order, so a type named in both SEDE and SEDE_SOCIETA is reported
// as used in SEDE.
const SCodeTable& SCodeTable::TipoSede() {
    static const SCodeTable t =
        Simple(QStringLiteral("TIPO_SEDE"), kNome, 100, false, 5468, QStringLiteral("tipo sede/tipi sede/un"),
               5461, QStringLiteral("Tipo Sede"), QStringLiteral("Descrizione"), 240, eNameAndId,
               {{QStringLiteral("SEDE"), QStringLiteral("IDTIPOSEDE")},
                {QStringLiteral("SEDE_SOCIETA"), QStringLiteral("IDTIPOSEDE")}});
    return t;
}

const SCodeTable& SCodeTable::Titolo() {
    static const SCodeTable t =
        Simple(QStringLiteral("TITOLO"), kNome, 50, false, 5479, QStringLiteral("titolo/titoli/un"), 5463,
               QStringLiteral("Titolo"), QStringLiteral("Descrizione"), 240, eNameAndId,
               {{QStringLiteral("COLLABORATORE"), QStringLiteral("IDTITOLO")},
                {QStringLiteral("PERSONA"), QStringLiteral("IDTITOLO")}});
    return t;
}

const SCodeTable& SCodeTable::Funzione() {
    static const SCodeTable t =
        Simple(QStringLiteral("FUNZIONE"), kNome, 50, false, 5480, QStringLiteral("funzione/funzioni/una"),
               5464, QStringLiteral("Funzione"), QStringLiteral("Nome"), 350, eNameAndId,
               {{QStringLiteral("PERSONA"), QStringLiteral("IDFUNZIONE")}});
    return t;
}

const SCodeTable& SCodeTable::Qualifica() {
    static const SCodeTable t = [] {
        // The width 0 sizes a column that CodeColumns replaces below, so it never reaches the
        // list.
        SCodeTable t = Simple(QStringLiteral("QUALIFICA"), kDescrizione, 252, false, 5583,
                              QStringLiteral("qualifica/qualifiche/una"), 5582, QStringLiteral("Qualifica"),
                              QStringLiteral("Descrizione"), 0, eCodeAndText, {});
        t.columns = CodeColumns(LVCFMT_LEFT);
        t.sort = QStringLiteral("ID");
        t.deleteQuestion = kAskNoBlank;
        t.needsCode = true;
        return t;
    }();
    return t;
}

// Built like Qualifica except for the right-aligned description. The uses are empty here as well,
// so UsedBy runs no query and returns an empty name for any id.
const SCodeTable& SCodeTable::Ufficio() {
    static const SCodeTable t = [] {
        SCodeTable t = Simple(QStringLiteral("UFFICIO"), kDescrizione, 252, false, 5442,
                              QStringLiteral("ufficio/uffici/un"), 5441, QStringLiteral("Ufficio"),
                              QStringLiteral("Descrizione"), 0, eCodeAndText, {});
        t.columns = CodeColumns(LVCFMT_RIGHT);
        t.sort = QStringLiteral("ID");
        t.deleteQuestion = kAskNoBlank;
        t.needsCode = true;
        return t;
    }();
    return t;
}

const SCodeTable& SCodeTable::CentroDiCosto() {
    static const SCodeTable t = [] {
        SCodeTable t = Simple(QStringLiteral("CENTRO_DI_COSTO"), kNome, 50, false, 5469,
                              QStringLiteral("centro di costo/centri di costo/un"), 5487,
                              QStringLiteral("Centro Di Costo"), QStringLiteral("Nome"), 200, eName, {});
        t.textKey = true;
        return t;
    }();
    return t;
}

// The slashes separate singular, plural and article, so none of the three parts may contain one
// itself.
const SCodeTable& SCodeTable::AreaContatto() {
    static const SCodeTable t =
        Simple(QStringLiteral("AREA_CONTATTO"), kNome, 20, false, 5485,
               QStringLiteral("area contatto/aree contatto/un'"), 5483, QStringLiteral("Area Contatto"),
               QStringLiteral("Nome"), 200, eNameAndId,
               {{QStringLiteral("CONTATTO"), QStringLiteral("IDAREACONTATTO")}});
    return t;
}

const SCodeTable& SCodeTable::StatoContatto() {
    static const SCodeTable t =
        Simple(QStringLiteral("STATO_CONTATTO"), kNome, 20, false, 5471,
               QStringLiteral("stato contatto/stati contatto/uno"), 5470, QStringLiteral("Stato Contatto"),
               QStringLiteral("Nome"), 240, eNameAndId,
               {{QStringLiteral("CONTATTO"), QStringLiteral("IDSTATOCONTATTO")}});
    return t;
}

const SCodeTable& SCodeTable::TipoContatto() {
    static const SCodeTable t = [] {
        // CONTATTO is listed twice because a contact can name this table in two columns; either
        // one counts as a use, and UsedBy returns the same table name for both.
        SCodeTable t = Simple(QStringLiteral("TIPO_CONTATTO"), kNome, 20, false, 5481,
                              QStringLiteral("tipo contatto/tipi contatto/un"), 5465,
                              QStringLiteral("Tipo Contatto"), QStringLiteral("Nome"), 300, eNameAndId,
                              {{QStringLiteral("CONTATTO"), QStringLiteral("IDTIPOCONTATTO")},
                               {QStringLiteral("CONTATTO"), QStringLiteral("IDTIPOPROSSIMOCONTATTO")}});
        t.smallStrip = 11330;
        t.largeStrip = 11329;
        // A row without a chosen icon stores -1 here but 0 in TIPO_RECAPITO, so take the value
        // from the description instead of assuming one.
        t.noIcon = -1;
        return t;
    }();
    return t;
}
