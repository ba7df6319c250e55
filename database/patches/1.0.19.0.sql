-- Brings a database of version 1.0.18 to version 1.0.19.

-- @@ORDERS (order lines typed)

-- @@LINES (lines sold at their price with VAT)

-- @@FUEL (fuel prices and journal documents)

UPDATE VERSIONE_DATABASE SET VERSIONE = '1.0.19.0' WHERE ID = 1;
