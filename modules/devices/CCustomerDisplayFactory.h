#pragma once
// Makes the customer display of a workstation from its model name (or number). The caller
// releases the object with Delete; null for a model the factory does not know.
#include <QString>

class ICustomerDisplay;

class CCustomerDisplayFactory {
public:
    CCustomerDisplayFactory() = default;
    CCustomerDisplayFactory(const CCustomerDisplayFactory&) = default;
    CCustomerDisplayFactory& operator=(const CCustomerDisplayFactory&) = default;
    virtual ~CCustomerDisplayFactory();

    // The name compared exactly, with case.
    static ICustomerDisplay* GetInterface(const QString& modello);
    static ICustomerDisplay* GetInterface(long numero);
};
