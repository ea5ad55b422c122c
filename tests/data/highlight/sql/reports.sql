-- reports.sql: monthly totals, as PostgreSQL and MySQL scripts are written today
CREATE TABLE orders (
    id        INTEGER PRIMARY KEY,
    customer  VARCHAR(80) NOT NULL,
    amount    NUMERIC(10, 2) DEFAULT 0.00,
    placed_at TIMESTAMP
);

/* Totals per month,
   rounded to cents */
CREATE OR REPLACE FUNCTION monthly_total(month date) RETURNS numeric AS $$
DECLARE
    total numeric := 0;
BEGIN
    SELECT SUM(amount) INTO total FROM orders
     WHERE date_trunc('month', placed_at) = month;   -- it's the whole month
    RETURN round(total * 1.5e-3 + .5, 2);
END;
$$ LANGUAGE plpgsql;

INSERT INTO orders (id, customer, amount) VALUES (1, 'O''Brien', 12.50), (2, 'can\'t say', 0x1F);
SELECT E'tab\there', COUNT(*) AS n FROM orders WHERE customer LIKE 'C:\' OR id = @id;
