-- An amount in invariant text ("-1,234.50") as an exact number: its digits CIFRE without
-- leading zeros ("0" for zero), SCALA of them after the point, and NEGATIVO 1 below zero.
-- Blanks around it are ignored and so are thousands separators in the whole part; an empty
-- text or one that is no number is 0, as the program reads such texts.
DECLARE VARIABLE I INTEGER = 1;
DECLARE VARIABLE N INTEGER;
DECLARE VARIABLE C CHAR(1);
DECLARE VARIABLE FRAZIONE SMALLINT = 0;
DECLARE VARIABLE VISTE INTEGER = 0;
BEGIN
  CIFRE = '';
  SCALA = 0;
  NEGATIVO = 0;
  TESTO = TRIM(COALESCE(TESTO, ''));
  N = CHAR_LENGTH(TESTO);
  IF (N > 0 AND SUBSTRING(TESTO FROM 1 FOR 1) IN ('+', '-')) THEN
  BEGIN
    IF (SUBSTRING(TESTO FROM 1 FOR 1) = '-') THEN
      NEGATIVO = 1;
    I = 2;
  END
  WHILE (I <= N) DO
  BEGIN
    C = SUBSTRING(TESTO FROM I FOR 1);
    IF (C BETWEEN '0' AND '9') THEN
    BEGIN
      VISTE = VISTE + 1;
      IF (CIFRE <> '' OR C <> '0') THEN
        CIFRE = CIFRE || C;
      IF (FRAZIONE = 1) THEN
        SCALA = SCALA + 1;
    END
    ELSE IF (C = '.' AND FRAZIONE = 0) THEN
      FRAZIONE = 1;
    ELSE IF (NOT (C = ',' AND FRAZIONE = 0 AND VISTE > 0)) THEN
    BEGIN
      CIFRE = '0';
      SCALA = 0;
      NEGATIVO = 0;
      EXIT;
    END
    I = I + 1;
  END
  IF (CIFRE = '') THEN
  BEGIN
    CIFRE = '0';
    SCALA = 0;
    NEGATIVO = 0;
  END
END
