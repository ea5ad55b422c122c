# a comment at the start of a line
SELECT 1 # not a comment here
SELECT 'it\'s', 'a\\', 'x' FROM t;
SELECT CONCAT(name, 'x') AS n, CAST(v AS CHAR) FROM users LIMIT 10;
CREATE TABLE t (id INT AUTO_INCREMENT, body TEXT, at DATETIME);
@var := 5; SET @x = @var;
INSERT INTO t VALUES ('open \
still open' , 2);
`quoted` name
