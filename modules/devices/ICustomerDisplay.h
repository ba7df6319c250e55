#pragma once
// The customer display (pole display) of a counter workstation: what is being sold, the
// total, then the amount paid and the change. Objects come from CCustomerDisplayFactory and
// are released with Delete. Every failure is thrown as CCustomerDisplayException.
#include <QList>
#include <QString>

class CDomainVoceDocumento;
class Decimal;

class ICustomerDisplay {
public:
    // One line to show; row 0 is the upper line.
    struct CRow {
        enum { eLeft = 1, eRight = 2 };
        QString text;
        int alignment = eLeft;
    };
    using CRowArray = QList<CRow>;

    ICustomerDisplay(const QString& model, int number, int lines, int characters)
        : m_strModello(model), m_nModello(number), m_nLinee(lines), m_nCaratteri(characters) {}
    virtual ~ICustomerDisplay() = default;
    ICustomerDisplay(const ICustomerDisplay&) = delete;
    ICustomerDisplay& operator=(const ICustomerDisplay&) = delete;

    // `parametri`: the workstation's display parameters, e.g. "COM1;19200;E".
    virtual void Open(const QString& parametri) = 0;
    virtual void Close() = 0;
    // One row per line; fewer rows than lines is an invalid argument (std::invalid_argument,
    // thrown when the missing row is reached), rows beyond the lines are ignored.
    virtual void Write(const CRowArray& righe) = 0;
    virtual bool IsOpen() const = 0;
    void Delete() { delete this; }
    // The line's description above, quantity and unit price with VAT below.
    virtual void DisplayArticolo(const CDomainVoceDocumento& voce) = 0;
    // The total (totale above -1), else the amount paid and the change.
    virtual void DisplayChiusuraVendita(const Decimal& totale, const Decimal& pagato, const Decimal& resto) = 0;

    const QString& GetModello() const { return m_strModello; }
    int GetNumeroModello() const { return m_nModello; }
    int GetLinee() const { return m_nLinee; }
    int GetCaratteri() const { return m_nCaratteri; }

protected:
    QString m_strModello;
    int m_nModello;
    int m_nLinee;
    int m_nCaratteri;
};
