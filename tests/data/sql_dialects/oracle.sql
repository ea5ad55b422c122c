REM a remark with 'quotes' and -- dashes
remark lower case too
SELECT x rem the rest is a comment
DECLARE
  v_total NUMBER(10) := :bind_var;
  v_name  VARCHAR2(30);
BEGIN
  SELECT to_char(sysdate, 'YYYY') INTO v_name FROM dual WHERE id = :id;
  dbms_output.put_line(v_name);
  PRAGMA autonomous_transaction;
EXCEPTION
  WHEN no_data_found THEN NULL;
END;
/
SPOOL out.txt
PROMPT done
@script.sql
a#b$c x$ #y sys$user
x := 1; y:z
