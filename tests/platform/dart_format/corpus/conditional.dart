String f(bool b) {
return b ? 'yes' : 'no';
}
