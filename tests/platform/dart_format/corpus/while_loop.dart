void f() {
var i = 0;
while (i < 10) {
i += 2;
}
do {
i--;
} while (i > 0);
}
