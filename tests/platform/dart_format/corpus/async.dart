Future<int> f() async {
var x = await g();
return x;
}
