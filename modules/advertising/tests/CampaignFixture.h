#pragma once
// The fixture of the flyer-campaign windows: on the zones of the streets' fixture (1 CENTRO,
// 2 NORD, 3 SUD) a fourth zone OVEST without streets; streets 10 VIA ROMA (CENTRO), 11 VIA
// MILANO (NORD), 12 VIA PO (CENTRO and SUD); collaborators 20 Rossi Anna and 21 Bianchi Luca
// with their contacts; the subject 6 ROSSI SPA. Campaign 5 holds CENTRO (Rossi, 02/03/2026,
// completed), NORD (nobody, no day) and OVEST (Bianchi); itinerary 30 (number 1, 05/03/2026
// 08:30, Rossi, from VIA ROMA) covers CENTRO (from VIA PO, "portoni", completed) then NORD;
// itinerary 31 (number 2, time 14:15 only, completed) covers CENTRO.
#include "StreetFixture.h"

#include "partners/partners/CAziendeTreeCtrl.h"
#include "partners/partners/CDlgSelezioneAzienda.h"
#include "partners/people/CDlgListaCollaboratori.h"

#include <QTreeWidgetItem>

class CampaignFixture : public StreetFixture {
protected:
    void SetUp() override {
        StreetFixture::SetUp();
        street(10, "VIA ROMA", 7, 1, {1});
        street(11, "VIA MILANO", 7, 1, {2});
        street(12, "VIA PO", 7, 1, {1, 3});
        for (const char* s : {
                 "INSERT INTO ZONA (ID, DESCRIZIONE) VALUES (4, 'OVEST')",
                 "INSERT INTO COLLABORATORE (ID, COGNOME, NOME, RECAPITO1) VALUES (20, 'Rossi', 'Anna', "
                 "'333111')",
                 "INSERT INTO COLLABORATORE (ID, COGNOME, NOME, RECAPITO1) VALUES (21, 'Bianchi', 'Luca', "
                 "'333222')",
                 "INSERT INTO AZIENDA (ID, RAGIONESOCIALE, F_TIPO_RAPPORTO) VALUES (6, 'ROSSI SPA', 1)",
                 "INSERT INTO CAMPAGNA (ID, DESCRIZIONE, ID_SOGGETTO, DATA_INIZIO, DATA_FINE, INFO1) VALUES "
                 "(5, 'VOLANTINI PRIMAVERA', 6, '2026-03-01', '2026-03-31', 'PIZZERIA')",
                 "INSERT INTO CAMPAGNA_COLLABORATORE_ZONA (ID_CAMPAGNA, ID_ZONA, ID_COLLABORATORE, DATA, "
                 "F_COMPLETA) "
                 "VALUES (5, 1, 20, '2026-03-02', 1)",
                 "INSERT INTO CAMPAGNA_COLLABORATORE_ZONA (ID_CAMPAGNA, ID_ZONA, ID_COLLABORATORE, DATA, "
                 "F_COMPLETA) "
                 "VALUES (5, 2, NULL, NULL, 0)",
                 "INSERT INTO CAMPAGNA_COLLABORATORE_ZONA (ID_CAMPAGNA, ID_ZONA, ID_COLLABORATORE, DATA, "
                 "F_COMPLETA) "
                 "VALUES (5, 4, 21, NULL, 0)",
                 "INSERT INTO ITINERARIO (ID, NUMERO, DATA_PARTENZA, ORA_PARTENZA, RECAPITO_CAPOSQUADRA, "
                 "F_STATO_ITINERARIO, ID_CAPOSQUADRA, ID_VIA_PARTENZA, ID_CAMPAGNA) VALUES "
                 "(30, 1, '2026-03-05', '2026-03-05 08:30:00', '333111', 0, 20, 10, 5)",
                 "INSERT INTO ITINERARIO (ID, NUMERO, DATA_PARTENZA, ORA_PARTENZA, RECAPITO_CAPOSQUADRA, "
                 "F_STATO_ITINERARIO, ID_CAPOSQUADRA, ID_VIA_PARTENZA, ID_CAMPAGNA) VALUES "
                 "(31, 2, NULL, '2026-03-06 14:15:00', NULL, 1, NULL, NULL, 5)",
                 "INSERT INTO ITINERARIO_ZONA (NUMERO, ID_ITINERARIO, ID_ZONA, ID_VIA, F_STATO_ZONA, NOTE) "
                 "VALUES "
                 "(1, 30, 1, 12, 1, 'portoni')",
                 "INSERT INTO ITINERARIO_ZONA (NUMERO, ID_ITINERARIO, ID_ZONA, ID_VIA, F_STATO_ZONA, NOTE) "
                 "VALUES "
                 "(2, 30, 2, NULL, 0, NULL)",
                 "INSERT INTO ITINERARIO_ZONA (NUMERO, ID_ITINERARIO, ID_ZONA, ID_VIA, F_STATO_ZONA, NOTE) "
                 "VALUES "
                 "(1, 31, 1, NULL, 0, NULL)",
                 "ALTER SEQUENCE GEN_CAMPAGNA_ID RESTART WITH 100",
                 "ALTER SEQUENCE GEN_ITINERARIO_ID RESTART WITH 100",
             })
            sql(s);
    }

    // Chooses, in the collaborator list that shows next, the collaborator of that key.
    static void pickCollaborator(long id) {
        whenShown<CDlgListaCollaboratori>([id](CDlgListaCollaboratori* list) {
            bool found = false;
            CDorvoListCtrl* rows = list->findChild<CDorvoListCtrl*>();
            for (int r = 0; rows && r < rows->GetItemCount(); ++r)
                if (rows->GetItemText(r, 0) == QString::number(id)) {
                    rows->SelectItem(r, true);
                    found = true;
                }
            EXPECT_TRUE(found) << id;
            list->OnOK();
        });
    }
    // Chooses, in the partner selection that shows next (any kind of subject), the subject.
    static void pickSubject(char initial, long id) {
        whenShown<CDlgSelezioneAzienda>([initial, id](CDlgSelezioneAzienda* dlg) {
            EXPECT_EQ(dlg->GetClienteFornitore(), 0);
            CAziendeTreeCtrl* tree = dlg->GetTree();
            QTreeWidgetItem* letter = tree->topLevelItem(0)->child(initial - 'A' + 1);
            tree->setCurrentItem(letter);
            for (int i = 0; i < letter->childCount(); ++i)
                if (tree->GetItemId(letter->child(i)) == DWORD(id))
                    tree->setCurrentItem(letter->child(i));
            dlg->OnOK();
        });
    }
    // Every row of the campaign's tables that a save writes, for a before-and-after check.
    QStringList everything() {
        QStringList out;
        out << rows(
            "SELECT ID, DESCRIZIONE, ID_SOGGETTO, DATA_INIZIO, DATA_FINE, INFO1 FROM CAMPAGNA ORDER BY ID");
        out << rows("SELECT ID_CAMPAGNA, ID_ZONA, ID_COLLABORATORE, DATA, F_COMPLETA FROM "
                    "CAMPAGNA_COLLABORATORE_ZONA "
                    "ORDER BY 1, 2");
        out << rows(
            "SELECT ID, NUMERO, DATA_PARTENZA, ORA_PARTENZA, RECAPITO_CAPOSQUADRA, F_STATO_ITINERARIO, "
            "ID_CAPOSQUADRA, ID_VIA_PARTENZA, ID_CAMPAGNA FROM ITINERARIO ORDER BY ID");
        out << rows("SELECT ID_ITINERARIO, NUMERO, ID_ZONA, ID_VIA, F_STATO_ZONA, NOTE FROM ITINERARIO_ZONA "
                    "ORDER BY 1, 2");
        return out;
    }
};
