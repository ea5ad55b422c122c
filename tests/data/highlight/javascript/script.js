/* Page script: a block comment
   spread over several lines

   with an empty line inside */ var n = 0;
// line comment with "quotes" and /* no block
function check(form) { if (document.Form && Document) return true; else return null; }
var s = "say \"hi\" now"; var t = 'it''s'; var u = """triple"; var e = "";
x += 1; x -= 2; x *= 3; x /= 4; x %= 5; x++; x--; a && b || c; a &= b; a |= b; p->q;
a == b != c <= d >= e; !a; ~b; a ? b : c; @x; a \ b; a ^ b; `tpl`; [1, 2]; {k: v};
n = 1e-5 + 0x1F + 1.5 + .5 + 3..toString() + 12E3 + 7.;
args(...rest); #12 #x $FF $ $ag; a/b; a / b;/**/ c /*/ still comment */ d
window.alert(MAX_VALUE, POSITIVE_INFINITY, SQRT1_2, onMouseOver, Math.PI, falseValue);
s = 'café ü'; é ü€ x;
var broken = "unterminated string
a = 1; /* opened at the end

comment goes on */ b = 2 /* again */ /*
