var a = -1;
var b = !true;
var c = ~5;
void f() {
var i = 0;
i++;
--i;
}
