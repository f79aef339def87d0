var a = 1;
final b = 'two';
const c = [1, 2, 3];
int? d;
late String e;
