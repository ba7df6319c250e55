#pragma once
// The card's sizes-and-colours page: the article's size scale and its garments (a size of the
// scale and a colour, each with its EAN code), written to CAPO in the card's store step. The
// scale itself goes into ARTICOLO_MODA through the classification page.
#include "controls/CDorvoListOwner.h"
#include "framework/dialogs/CDorvoChildDialog.h"
#include <QList>
#include <QPair>
#include <QStringList>

class CDorvoListEditableCtrl;
class QLineEdit;
class QPushButton;

class CChildTaglieColori : public CDorvoChildDialog, public CDorvoListOwner {
    Q_OBJECT
    DECLARE_DYNAMIC(CChildTaglieColori)
public:
    enum { IDD = 8080 };
    enum EColonna { eColTaglia = 0, eColColore = 1, eColEAN = 2 };

    CChildTaglieColori(QWidget* parent, CDatabase* database);
    ~CChildTaglieColori() override;

    void SetCodiceArticolo(const QString& code) { m_strCodiceArticolo = code; }
    // The card's module: 19 and 21 (fashion) need a size scale.
    void SetIdModulo(int idModulo) { m_idModulo = idModulo; }
    const QString& GetScalaTaglie() const { return m_strScalaTaglie; }
    // The scale as typed in its edit (description looked up).
    void SetScalaTaglie(const QString& code);

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventNew() override;
    bool OnEventUpdate() override;

    bool CheckFields();
    bool IsCapoOK(int row);
    int FindCapo(int row) const;
    int FindIdColore(const QString& id) const;
    bool LoadTaglie();
    bool LoadColori();
    // The next in-store EAN-13; empty after a failure (shown).
    QString GeneraEAN13();
    // The colour ID of the row; empty when it has none.
    QString IdColore(int row) const;

    void OnChtagcolSelezScalataglie();
    void OnChtagcolDeselezScalataglie();
    void OnChtagcolEan();
    void OnChtagcolGestioneTaglie();
    void OnChtagcolGestioneColori();

    int OnListBeginLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;
    int OnListEndLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;
    int OnListItemChanging(CDorvoListCtrl* list, const NMLISTVIEW& info) override;

    CDorvoListEditableCtrl* m_List;
    QLineEdit* m_editScala;
    QLineEdit* m_editDescrizioneScala;
    QPushButton* m_btnScegli;
    QPushButton* m_btnTogli;
    QPushButton* m_btnEAN;

private:
    void SetListColumns();
    void GetScalaTaglie();
    void BloccaScala(bool bloccata);
    void SelezionaRiga(int row);
    // Whether the row holds a garment: not struck out, never-filled rows aside.
    bool IsRigaAttiva(int row) const;
    void ImpostaColore(int row, int indice);

    QString m_strCodiceArticolo;
    QString m_strScalaTaglie;
    QString m_strDescrizioneScala;
    QString m_strScalaCaricata;
    QStringList m_taglie;
    QList<QPair<QString, QString>> m_colori;
    int m_idModulo = -1;
};
