-- The error a document save gets when its number is already taken in its progressive
-- (raised by the numbering trigger of DOCUMENTO; arguments: number, series, year).
CREATE EXCEPTION E_NUMERO_DOCUMENTO
    'Il numero @1 della serie "@2" per l''anno @3 è già stato dato a un altro documento.';
