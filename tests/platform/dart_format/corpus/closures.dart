void f(List<int> xs) {
var ys = xs.map((e) => e * 2).where((e) => e > 3).toList();
xs.forEach((e) {
print(e);
});
}
