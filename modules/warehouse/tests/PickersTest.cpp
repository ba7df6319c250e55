// The lists as pickers: what a caller reads after the list closed.
#include "warehouse/tables/CDlgListaImballi.h"
#include "warehouse/tables/CDlgListaIva.h"
#include "warehouse/tables/CDlgListaStagioni.h"
#include "warehouse/tables/CDlgListaStatoOrdine.h"
#include "warehouse/tables/CDlgListaVettore.h"

#include "RefTableFixture.h"

class Pickers : public RefTableFixture {
protected:
    // The row of the list whose column c reads `text`.
    static int rowOf(CDlgListaTabella& list, int c, const QString& text) {
        return int(column(list.List(), c).indexOf(text));
    }
    static void choose(CDlgListaTabella& list, int row) {
        list.List().UnselectAllItems();
        list.List().SelectItem(row, true);
    }
};

TEST_F(Pickers, ADoubleClickChoosesOkNeedsARowAnnullaChoosesNothing) {
    sql("INSERT INTO VETTORE (RAGIONE_SOCIALE) VALUES ('ROSSI TRASPORTI')");
    sql("INSERT INTO VETTORE (RAGIONE_SOCIALE, INDIRIZZO) VALUES (NULL, 'VIA SENZA NOME')");
    const long rossi =
        rows("SELECT ID FROM VETTORE WHERE RAGIONE_SOCIALE = 'ROSSI TRASPORTI'").first().toLong();
    {
        CDlgListaVettore list(nullptr, &db());
        list.show();
        EXPECT_EQ(list.windowTitle(), QString("Selezionare un vettore"));
        // OK without a selected row keeps the list open with the framework's message.
        list.List().UnselectAllItems();
        click(&list, IDOK);
        EXPECT_TRUE(list.isVisible());
        EXPECT_EQ(m_boxes.Count(), 1);
        // A double click on a row closes the list with that row.
        const int row = rowOf(list, 0, "ROSSI TRASPORTI");
        choose(list, row);
        static_cast<CDorvoListOwner&>(list).OnListDblClick(&list.List(), row, 0);
        EXPECT_FALSE(list.isVisible());
        EXPECT_EQ(list.result(), int(IDOK));
        EXPECT_EQ(list.GetId(), rossi);
    }
    {
        // A carrier without a name cannot be chosen.
        CDlgListaVettore list(nullptr, &db());
        list.show();
        choose(list, rowOf(list, 1, "VIA SENZA NOME"));
        click(&list, IDOK);
        EXPECT_EQ(list.GetId(), -1);
    }
    {
        CDlgListaVettore list(nullptr, &db());
        list.show();
        choose(list, rowOf(list, 0, "ROSSI TRASPORTI"));
        click(&list, IDCANCEL);
        EXPECT_EQ(list.GetId(), -1);
    }
}

// What each picker keeps of the chosen row.
TEST_F(Pickers, TheChosenRowIsReadAfterOk) {
    // The test's own rate only (not those a new database carries).
    sql("DELETE FROM REPARTO"); // the departments bound to the rates go first
    sql("DELETE FROM IVA");
    sql("UPDATE OR INSERT INTO IVA (CODICE, DESCRIZIONE, ALIQUOTA, CODICE_CASSA, NOTE) VALUES ('22', 'ORDINARIA', "
        "'22.004', 1, "
        "'N')");
    sql("INSERT INTO IMBALLO (ID, DESCRIZIONE, PESO) VALUES ('SC', 'SCATOLA', '1.5')");
    sql("INSERT INTO STAGIONE (ID, DESCRIZIONE) VALUES ('PE26', 'PRIMAVERA ESTATE')");
    sql("INSERT INTO STATO_ORDINE (ID, NOME, ICONA) VALUES (7, 'APERTO', 2)");
    {
        CDlgListaIva list(nullptr, &db());
        list.show();
        EXPECT_EQ(list.GetId(), QString());
        choose(list, 0);
        click(&list, IDOK);
        EXPECT_EQ(list.GetId(), QString("22"));
        EXPECT_EQ(list.GetDescrizione(), QString("ORDINARIA"));
        EXPECT_EQ(list.GetAliquota(), QString("22"));
        EXPECT_EQ(list.GetNote(), QString("N"));
    }
    {
        CDlgListaImballi list(nullptr, &db());
        list.show();
        choose(list, 0);
        click(&list, IDOK);
        EXPECT_EQ(list.GetId(), QString("SC"));
        EXPECT_EQ(list.GetDescrizione(), QString("SCATOLA"));
    }
    {
        CDlgListaStagioni list(nullptr, &db());
        list.show();
        choose(list, 0);
        click(&list, IDCANCEL);
        EXPECT_EQ(list.GetId(), QString()) << "Annulla chooses nothing";
    }
    {
        CDlgListaStagioni list(nullptr, &db());
        list.show();
        choose(list, 0);
        click(&list, IDOK);
        EXPECT_EQ(list.GetId(), QString("PE26"));
        EXPECT_EQ(list.GetDescrizione(), QString("PRIMAVERA ESTATE"));
    }
    {
        CDlgListaStatoOrdine list(nullptr, &db());
        list.show();
        choose(list, 0);
        click(&list, IDOK);
        EXPECT_EQ(list.GetId(), 7);
        EXPECT_EQ(list.GetNome(), QString("APERTO"));
    }
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
}
