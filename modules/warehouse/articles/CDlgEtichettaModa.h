#pragma once
// The form of one label of the fashion queue: the label form with the garment (size and
// colour) and the article's line. The garment is chosen in the garments list of the article.
#include "warehouse/articles/CDlgEtichetta.h"
#include <functional>

class CDlgEtichettaModa : public CDlgEtichetta {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgEtichettaModa)
public:
    enum {
        IDD = 8089,
        IDC_SELEZ_CAPO = 9006,
        IDC_TAGLIA = 9017,
        IDC_COD_COLORE = 9009,
        IDC_DES_COLORE = 9010,
        IDC_LINEA = 9012,
    };

    // A garment chosen in the garments list.
    struct SCapo {
        QString ean;
        QString taglia;
        QString colore;
        QString descrizioneColore;
    };
    // Opens the garments list of the article for single selection: true with the garment on OK.
    using SceltaCapo =
        std::function<bool(QWidget* parent, CDatabase* database, const QString& articolo, SCapo& capo)>;
    // The garments list registers itself here; until then the choice tells that the function is
    // not available. An empty chooser removes it.
    static void RegistraSceltaCapo(SceltaCapo scelta);

    explicit CDlgEtichettaModa(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgEtichettaModa() override;

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventNew() override;
    bool OnEventUpdate() override;

    void OnSelezCapo();
    void OnChangeCodiceArticoloModa();
    // The garment of the article (the EAN, size and colour it gives).
    void ScegliCapo();

    QLineEdit* m_editTaglia = nullptr;
    QLineEdit* m_editCodColore = nullptr;
    QLineEdit* m_editDesColore = nullptr;
    QLineEdit* m_editLinea = nullptr;
    QPushButton* m_btnSelezCapo = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void DoDataExchange(CDataExchange* pDX) override;

    QString m_strTaglia;
    QString m_strCodColore;
    QString m_strDesColore;
    QString m_strLinea;
};
