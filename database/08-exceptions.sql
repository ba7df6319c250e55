-- The error a write through a view gets when a name it gives (a province, a postal zone, a
-- site type) names no row or several: the raising statement writes the message.
CREATE EXCEPTION E_RIFERIMENTO_NOME
    'Il nome indicato non corrisponde a un solo elemento.';

-- The error of the procedures that derive a dispenser journal's fuel movement and warehouse
-- document: the raising statement writes the message.
CREATE EXCEPTION E_GIORNALE_EROGATORI
    'Il giornale erogatori non può essere registrato.';
