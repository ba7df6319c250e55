-- The error a site movement's store gets when its number is already taken in its year
-- (raised by the numbering trigger of MOVIMENTO_IMPIANTO; arguments: number, year).
CREATE EXCEPTION E_NUMERO_MOVIMENTO_IMPIANTO
    'Il numero @1 per l''anno @2 è già stato dato a un altro movimento impianti.';
