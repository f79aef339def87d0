void f(List<int> xs) {
for (var x in xs) {
if (x == 0) continue;
if (x < 0) break;
}
}
